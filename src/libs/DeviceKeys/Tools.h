#pragma once

// Key classification and key names for the interface and the action models,
// reachable from QML as the singleton "DeviceKeysTools" of "CppTypes" 1.0.

#include "DeviceKeys/DeviceKeys.h"
#include "kits/singleton/Singleton.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace DeviceKeys {

class Tools : public QObject, public SingletonGlobal<Tools>
{
    Q_OBJECT
public:
    Tools();
    ~Tools() override;

    // Registers this object with the QML engines to come; the engines do not own it,
    // so it must outlive them.
    void registerQmlSingleton();

    Q_INVOKABLE bool isModifier(DeviceKeys::Key key) const;
    Q_INVOKABLE bool isMediaKey(DeviceKeys::Key key) const;
    Q_INVOKABLE bool isKeyboardKey(DeviceKeys::Key key) const;
    Q_INVOKABLE bool isMouseButton(DeviceKeys::Key key) const;
    Q_INVOKABLE bool isKnobButton(DeviceKeys::MediaKey key) const;
    Q_INVOKABLE DeviceKeys::Key mediaKeyToKey(DeviceKeys::MediaKey key) const;
    Q_INVOKABLE DeviceKeys::MediaKey keyToMediaKey(DeviceKeys::Key key) const;
    Q_INVOKABLE QStringList keyNames(DeviceKeys::Layout layout) const;
    Q_INVOKABLE QString keyToText(DeviceKeys::Key key, DeviceKeys::Layout layout) const;
    Q_INVOKABLE QString mediaKeyToText(DeviceKeys::MediaKey key, DeviceKeys::Layout layout) const;
    // What the key shows in the layout (KeyLegends); empty for a key without a legend.
    Q_INVOKABLE QString keyLegend(DeviceKeys::Key key, DeviceKeys::Layout layout) const;
    // What the key shows where its legend or name is too long for it (KeyLegends::shortLegend).
    Q_INVOKABLE QString keyShortLegend(DeviceKeys::Key key, DeviceKeys::Layout layout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace DeviceKeys
