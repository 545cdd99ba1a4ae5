#pragma once

// The key actions of the gaming-brand mouse (and of its dongle). The mouse has
// no layers: one action list for the device (ActionsSettings), shared by every
// hardware profile, lives in the selected software profile. Each action is one
// entry of the mouse's action table, by the button's key index (command 0x48);
// a macro also fills one of the mouse's macro slots (command 0x4A, cut into
// pieces by Brask::ActionsCtrl). BraskActionFormat holds the byte forms.
//
// Every initialisation - dependencies satisfied, a software- or hardware-profile
// switch, a retry - empties the table (key indexes 1..keys) and macro slots
// 0..6, then writes every stored action. A failed one is tried again after
// retryDelay(), without limit. On the wireless mouse the feature works only
// while the mouse is on its cable (BraskDeviceMode USB).
//
// A batch of requests is true when every request finished: a request the mouse
// refuses is logged, with a Warning naming its command, and the batch goes on.
// Refused and lost look alike (no answer), so what the mouse did not answer is
// written again: an edit's (removed, changed, or written once writing is on
// again) by initialising again after retryDelay(), an initialisation's by one
// more initialisation, and no more, so that a refused command never loops.
// What the mouse cannot hold is not sent, each with a Warning naming the action:
// a Map to a key without a class, a macro of more than 50 events, and a macro
// for which no slot is free.

#include "L06-device-features/DeviceFeatures/Macros/ActionsSettings.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <any>

namespace Brask {
class ActionsCtrl;
}

class ActionConfiguration_Brask : public IActionConfiguration
{
    Q_OBJECT

public:
    static constexpr quint8 kEntryCommand = 0x48;
    static constexpr quint8 kMacroCommand = 0x4A;
    // Slots 0..6 are emptied at each initialisation.
    static constexpr int kClearedMacroSlots = 7;
    static constexpr int kMaxMacroActions = 8;

    // Takes the first Brask::ActionsCtrl among the transports (std::bad_any_cast when none).
    ActionConfiguration_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                              const QList<std::any>& transports, std::unique_ptr<TextTyper> typer = nullptr);
    ~ActionConfiguration_Brask() override;

    QStringList names() const override;
    void initialize() override;

    void addAction(const ActionData& action) override;
    void removeAction(int index) override;
    bool editAction(int index, const ActionData& action) override;
    int size() const override;
    ActionData at(int index) const override;
    std::optional<ActionData> get(DeviceKeys::Key key) const override;

    bool macrosAvailable() const override;
    int macroCommandsAvailable(int index) const override;

    // The requests for the actions, in order; with clear, their buttons and
    // macro slots are emptied instead. None while writing is off.
    QList<QFuture<bool>> writeInternal(const QList<ActionData>& actions, bool clear);
    // Empties every button of the current layout and the macro slots 0..6.
    QFuture<bool> clearDeviceActions();
    // The lowest slot, below the number of keys, that no completed macro uses; -1 when none is free.
    int freeDeviceMacroIndex() const;

    const ActionsSettings& current() const { return m_settings.current(); }

protected:
    QFuture<bool> writeImpl(const QList<ActionData>& actions, LayerOpt layer) override;
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    QFuture<bool> setData(quint8 command, int header, const QByteArray& payload);
    // True when every request finished, whatever the mouse answered.
    QFuture<bool> batchOf(const QList<QFuture<bool>>& requests, QObject* context);
    void appendRequests(QList<QFuture<bool>>& requests, const ActionData& action, bool clear);
    void onInitializeFinished(const BoolOperationResult& outcome, const ActionsSettings& before);
    // One more initialisation after one whose requests the mouse did not all answer.
    void writeOnceMore();
    // An initialisation again after retryDelay() when one of these requests goes unanswered.
    void writeAgainOnFailure(const QList<QFuture<bool>>& requests);
    int keysCount() const;

    std::shared_ptr<Brask::ActionsCtrl> m_actions;
    FeatureSettings<ActionsSettings, ProfilesController> m_settings;
    quint64 m_initAttempt = 0;
    // Requests the mouse did not answer (or refused), counted as they end.
    quint64 m_unanswered = 0;
    // The next initialisation is the one more pass; it gets none of its own.
    bool m_onceMorePending = false;
    // writeImpl works for an initialisation, whose losses get the one more pass instead.
    bool m_writingStored = false;
};
