#pragma once

// The gaming-brand mouse with its action feature over the emulated firmware, and
// the actions a test stores or edits.

#include "BraskMouseRig.h"

#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"
#include "common/JsonSerializationVersioned.h"

#include <QTest>

#include <chrono>

namespace BraskActions {

using DeviceKeys::Key;

inline ActionData bound(const QString& title, ActionParameters::Type type, Key key, int keyIndex)
{
    ActionData action;
    action.title = title;
    action.type = type;
    action.boundKey = key;
    action.keyIndex = keyIndex;
    return action;
}

inline ActionData mapAction(Key key, int keyIndex, Key mapped)
{
    ActionData action = bound(QStringLiteral("Map"), ActionParameters::Map, key, keyIndex);
    action.setMappedKey(mapped);
    return action;
}

inline ActionData macroAction(const QString& title, Key key, int keyIndex, const KeySequence& events,
                              int slot = -1, int macroIndex = -1)
{
    ActionData action = bound(title, ActionParameters::Macro, key, keyIndex);
    action.setKeySequence(events);
    action.setDeviceMacroIndex(slot);
    action.setMacroIndex(macroIndex);
    return action;
}

// n events pressing and releasing A in turn, each followed by delay ms.
inline KeySequence tapsOfA(int n, int delay = 10)
{
    KeySequence events;
    for (int i = 0; i < n; ++i)
        events << KeySequenceEvent{delay, i % 2 ? ActionParameters::KeyRelease : ActionParameters::KeyPress, Key::Key_A};
    return events;
}

struct ActionsRig : BraskMouseRig
{
    explicit ActionsRig(bool wireless = false, std::unique_ptr<TextTyper> typer = nullptr) : BraskMouseRig(wireless)
    {
        actions = device.add<ActionConfiguration_Brask>(QJsonValue(), QList<std::any>{rig.actions}, std::move(typer));
        actions->setRetryDelay(std::chrono::milliseconds(30));
    }

    void store(const ActionsSettings& settings)
    {
        profiles.savePerDevice(kUid, Settings::Category::Actions, JsonSerialization::writeVersioned(settings, true));
    }
    ActionsSettings stored() const
    {
        ActionsSettings settings;
        JsonSerialization::readVersioned(profiles.loadPerDevice(kUid, Settings::Category::Actions), settings, true);
        return settings;
    }

    void ready()
    {
        start();
        QTRY_VERIFY(actions->available());
    }

    std::shared_ptr<ActionConfiguration_Brask> actions;
};

} // namespace BraskActions
