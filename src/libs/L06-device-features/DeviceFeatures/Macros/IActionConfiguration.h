#pragma once

// The key actions of a device: the user keys (ActionData) of each key-mapping
// layer, with macros, text actions and media functions. The variants own the
// lists, their storage and the device format; this interface owns what is the
// same for all of them:
//
// - the capabilities from the catalogue config, every key optional:
//     "maxMacroCommandCount" (integer), "hasKnobMediaButton", "canDisableKeys",
//     "hasTextActions" (booleans), "hiddenKeys", "hiddenKeysFn" (key lists);
// - the write gate: every device write goes through write(), which refuses it
//   while writing is off (the editor turns it off while a macro is recorded or
//   edited) and cancels queued writes that a newer one supersedes;
// - the answers of a device without layers;
// - text actions: when the device's event monitor reports that a key carrying
//   a text action was pressed, the text is typed into the focused window.
//
// A variant's writeImpl returns a future that reports itself started when its
// device write actually begins; until then a newer write cancels it.
//
// Typing blocks the main thread while the typer waits for held modifiers (up to
// its 10 s time-out) and sends the key events. What the user typed is logged
// only at Verbose.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"
#include "L06-device-features/DeviceFeatures/Macros/TextTyper.h"

#include <QFuture>
#include <QVariant>
#include <QVector>

#include <map>
#include <memory>
#include <optional>

class IEventsMonitor;

class IActionConfiguration : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(bool hasKnobMediaButton READ hasKnobMediaButton CONSTANT)
    Q_PROPERTY(bool canDisableKeys READ canDisableKeys CONSTANT)
    Q_PROPERTY(bool hasTextActions READ hasTextActions CONSTANT)
    // The key and layer lists reach QML as arrays of numbers.
    Q_PROPERTY(QVector<int> hiddenKeys READ qmlHiddenKeys CONSTANT)
    Q_PROPERTY(QVector<int> hiddenKeysFn READ qmlHiddenKeysFn CONSTANT)
    Q_PROPERTY(bool writeEnabled READ writeEnabled WRITE setWriteEnabled NOTIFY writeEnabledChanged)
    Q_PROPERTY(QVector<int> layers READ qmlLayers CONSTANT)
    Q_PROPERTY(LayersParameters::Layers activeLayer READ activeLayer WRITE setActiveLayer NOTIFY activeLayerChanged)
    Q_PROPERTY(bool isActiveLayerFn READ isActiveLayerFn NOTIFY isActiveLayerFnChanged)

public:
    using LayerOpt = std::optional<LayersParameters::Layers>;

    // The typer is the platform's unless a test hands one in.
    IActionConfiguration(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         std::unique_ptr<TextTyper> typer = nullptr);
    ~IActionConfiguration() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    // A new unbound action titled "Action" in the interface's language.
    Q_INVOKABLE QVariant newAction() const;

    // The active layer's list; the variants store each change and write it.
    virtual void addAction(const ActionData& action) = 0;
    virtual void removeAction(int index) = 0;
    // False, and nothing else, when the action equals the stored one.
    virtual bool editAction(int index, const ActionData& action) = 0;
    virtual int size() const = 0;
    virtual ActionData at(int index) const = 0;
    virtual std::optional<ActionData> get(DeviceKeys::Key key) const = 0;

    bool writeEnabled() const { return m_writeEnabled; }
    void setWriteEnabled(bool enabled);

    // Whether one more macro may be created on the device.
    virtual bool macrosAvailable() const = 0;
    // How many events the macro of the action at the index may still hold; -1 asks for a new macro.
    virtual int macroCommandsAvailable(int index) const = 0;

    // A device without layers: none, WinDefault, never Fn, switching ignored.
    virtual LayersParameters::LayersList layers() const;
    virtual LayersParameters::Layers activeLayer() const;
    virtual void setActiveLayer(LayersParameters::Layers layer);
    virtual bool isActiveLayerFn() const;

    // Starts a device write of the actions of the layer (the active one when
    // none is given). False at once, without writing, while writing is off.
    QFuture<bool> write(const QList<ActionData>& actions, LayerOpt layer = std::nullopt);

    // Types the text of the key's action in the active layer.
    void typeAssignedKeyText(DeviceKeys::Key key);

    int maxMacroCommandCount() const { return m_maxMacroCommandCount; }
    bool hasKnobMediaButton() const { return m_hasKnobMediaButton; }
    bool canDisableKeys() const { return m_canDisableKeys; }
    bool hasTextActions() const { return m_hasTextActions; }
    // Keys that cannot carry an action while a normal layer, or an Fn layer, is active.
    QVector<DeviceKeys::Key> hiddenKeys() const { return m_hiddenKeys; }
    QVector<DeviceKeys::Key> hiddenKeysFn() const { return m_hiddenKeysFn; }

    QVector<int> qmlHiddenKeys() const { return toIntList(m_hiddenKeys); }
    QVector<int> qmlHiddenKeysFn() const { return toIntList(m_hiddenKeysFn); }
    QVector<int> qmlLayers() const { return toIntList(layers()); }

    bool forceMacroWrite() const { return m_forceMacroWrite; }
    void setForceMacroWrite(bool force) { m_forceMacroWrite = force; }

    // Some completed Macro action in the list, with macroChanged set when onlyChanged.
    static bool hasMacrosToWrite(const QList<ActionData>& actions, bool onlyChanged);
    static QList<ActionData> actionsOfType(const QList<ActionData>& actions, ActionParameters::Type type,
                                           bool onlyCompleted);
    // The macro at removedIndex is gone: the macros stored after it move down by one.
    static void shiftMacroIndexes(QList<ActionData>& actions, int removedIndex);

    // The number of writes not finished yet.
    int pendingWrites() const { return int(m_pendingWrites.size()); }

signals:
    void actionsSettingsChanged();
    void writeEnabledChanged(bool enabled);
    void activeLayerChanged(LayersParameters::Layers layer);
    void isActiveLayerFnChanged(bool active);

protected:
    virtual QFuture<bool> writeImpl(const QList<ActionData>& actions, LayerOpt layer) = 0;

    void releaseReferences() override;

private:
    void readConfig(const QJsonValue& config);
    void connectEventsMonitor(const std::shared_ptr<DeviceController>& controller);

    bool m_forceMacroWrite = false;
    bool m_writeEnabled = true;
    // Never reused while the program runs.
    quint64 m_writeCounter = 0;
    std::map<quint64, QFuture<bool>> m_pendingWrites;

    int m_maxMacroCommandCount = 0;
    bool m_hasKnobMediaButton = false;
    bool m_hasTextActions = true;
    bool m_canDisableKeys = false;
    QVector<DeviceKeys::Key> m_hiddenKeys;
    QVector<DeviceKeys::Key> m_hiddenKeysFn;

    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
    std::unique_ptr<TextTyper> m_typer;
};
