#pragma once

// The onboard profiles of the gaming-brand mouse and of its dongle. The index
// the program wants lives in the selected software profile; the feature writes it
// to the mouse when it initialises, when the software profile changes and when
// setCurrentIndex asks for another one, and follows the mouse when it switches
// by itself (the event monitor's profileSwitched).
//
//   read the active index  getData 0x62 [01 00 00]        -> reply byte 5
//   select an index        setData 0x61 [01 00 00] [index]
//   read the status        getData 0x02                   (only its arrival counts here)
//
// A select is confirmed by reading the index back; a series makes up to three
// attempts, attemptDelay() apart. A newer attempt cancels the one in flight, and
// with it that series: the newer series decides the outcome. An index outside
// 0..profilesCount-1 is never sent: index 0 is written instead. When the check
// finds another index and the mouse reported a switch of its own since the
// select went out (a profile button), the mouse's index is kept and the series
// ends: setCurrentIndex then gives false. After a switch on the mouse the index
// is read until two reads in a row agree, each read after the first behind a
// status read; a switch reported while the feature
// starts is followed so once it has started, since the check read may have been
// answered before the press.
//
// It works only while the device is reachable the way its catalogue entry allows:
// identity and event monitor available; on the dongle its partner connected; on
// the wireless mouse not linked through the dongle, BraskDeviceMode available
// and reporting USB.

#include "L04-protocol/Common/WriteError.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_BraskSettings.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/Promise.h"

#include <QList>

#include <any>
#include <chrono>
#include <memory>
#include <optional>

class DependencyWatcher;
class IDeviceUid;
class IEventsMonitor;

namespace Brask {
class Queue;
}

class HwProfiles_Brask : public IHwProfiles
{
    Q_OBJECT

public:
    static constexpr quint8 kSelectCommand = 0x61;
    static constexpr quint8 kReadCommand = 0x62;
    static constexpr int kIndexByte = 5;
    static constexpr int kAttemptsPerSeries = 3;
    static constexpr std::chrono::milliseconds kDefaultAttemptDelay{1000};

    // transports: element 0 must hold the device's Brask::Queue (std::bad_any_cast otherwise).
    HwProfiles_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                     const QList<std::any>& transports);
    ~HwProfiles_Brask() override;

    QStringList names() const override;
    void initialize() override;
    // The index the selected software profile wants.
    int currentIndex() const override;

    std::chrono::milliseconds attemptDelay() const { return m_attemptDelay; }
    // Tests shorten the pause between the attempts of a series; the program keeps the default.
    void setAttemptDelay(std::chrono::milliseconds delay) { m_attemptDelay = delay; }

public slots:
    QFuture<bool> setCurrentIndex(int index) override;

protected:
    void releaseReferences() override;

private:
    void onDependencies(const std::shared_ptr<DeviceController>& device);
    void watchDependencies(const std::shared_ptr<DeviceController>& device);
    // Follows the mouse's index after a switch of its own, once two reads in a
    // row agree (SteadyReads); a failed read or none agreeing keeps what is
    // shown and reads again after retryDelay().
    void reloadProfileIndex();
    // Read n of the index after a switch on the mouse.
    QFuture<std::optional<int>> readIndexAfterSwitch(int n);

    // Nothing when the read failed, was too short or named no profile of the device.
    QFuture<std::optional<int>> implGetProfileIndex();
    std::optional<int> profileIndexFrom(const ProtocolUtilities::ReadResult& reply) const;
    QFuture<bool> implSetProfileIndex(int index);
    QFuture<bool> implSetProfileIndexRetrying(int index);
    // index when it names a profile of the device, else 0 with an error record.
    int indexInRange(int index) const;

    std::shared_ptr<Brask::Queue> m_queue;
    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    FeatureSettings<HwProfiles_BraskSettings, ProfilesController> m_settings;
    // Index writes, against which a read of the index after the mouse's own switch is checked.
    WriteGeneration m_indexWrites;
    std::shared_ptr<DependencyWatcher> m_watcher;
    UtilsQt::Promise<bool> m_pendingAttempt;
    // The mouse reported a switch of its own since the last select was sent.
    bool m_switchedOnMouse = false;
    std::chrono::milliseconds m_attemptDelay = kDefaultAttemptDelay;
};
