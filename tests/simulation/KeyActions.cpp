#include "simulation/KeyActions.h"

#include "Brask/BraskMouseFirmware.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"
#include "L06-device-features/DeviceFeatures/Macros/BraskActionFormat.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "Profiles/ProfilesController.h"
#include "simulation/StoredRecords.h"
#include "simulation/TableKeyboardFeatures.h"

#include <QMetaEnum>

namespace Sim::KeyActions {

namespace {

using DeviceKeys::Key;
using Layers = LayersParameters::Layers;
using Type = ActionParameters::Type;

std::shared_ptr<IActionConfiguration> actionsOf(const DeviceControllerPtr& controller)
{
    return controller ? std::dynamic_pointer_cast<IActionConfiguration>(
                            controller->getFeature(QStringLiteral("IActionConfiguration")))
                      : nullptr;
}

std::shared_ptr<IDeviceInfo> infoOf(const DeviceControllerPtr& controller)
{
    return controller ? std::dynamic_pointer_cast<IDeviceInfo>(controller->getFeature(QStringLiteral("IDeviceInfo")))
                      : nullptr;
}

bool ready(const std::shared_ptr<IDeviceFeature>& feature)
{
    return feature && feature->available() && !feature->initInProgress();
}

template <class E>
QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

QString hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

// What a mouse button or macro may produce: buttons and keys the mouse can send.
const QVector<Key> kProduced{Key::MouseLeftButton, Key::MouseRightButton, Key::MouseMiddleButton,
                             Key::MouseBackButton, Key::Key_B,           Key::Key_Return,
                             Key::Key_LeftCtrl,    Key::Key_F5};
const QVector<DeviceKeys::MediaKey> kMedia{DeviceKeys::MediaKey::VolumeDecrease, DeviceKeys::MediaKey::PlayStop,
                                           DeviceKeys::MediaKey::Previous, DeviceKeys::MediaKey::Disabled};
const QStringList kTexts{QStringLiteral("hello"), QStringLiteral("zelmar 42"), QStringLiteral("\u00e9t\u00e9")};

// The key the user works on, in the layer the screen shows (the device's
// active one where it has no layers), and the row of its action; -1: none yet.
struct Editing
{
    std::shared_ptr<IActionConfiguration> actions;
    Key key = Key::Key_Unknown;
    int keyIndex = -1;
    int row = -1;
    QString on; // for the step's text
};

// A keyboard's key from the ones the other key-action changes bind, in a drawn
// layer; a mouse's button from its layout. Consumes what it draws.
std::optional<Editing> editingOf(const DeviceControllerPtr& controller, int& draw)
{
    Editing editing;
    editing.actions = actionsOf(controller);
    const std::shared_ptr<IDeviceInfo> info = infoOf(controller);
    if (!ready(editing.actions) || !info)
        return std::nullopt;
    const bool mouse = info->deviceType() == DeviceInfoParameters::Mouse;
    QString layerText;
    if (!mouse) {
        LayersParameters::LayersList layers = editing.actions->layers();
        if (layers.isEmpty())
            layers << editing.actions->activeLayer();
        const Layers layer = layers.at(draw % layers.size());
        draw /= layers.size();
        editing.actions->setActiveLayer(layer);
        layerText = QStringLiteral(" in layer %1").arg(enumName(layer));
        const QVector<Key>& keys = KeyboardFeatures::boundKeys();
        editing.key = keys.at(draw % keys.size());
        draw /= keys.size();
        editing.keyIndex = info->keyIndexOf(editing.key);
        // The screen binds a key of the layout; one the layout lacks gets an index of its own.
        if (editing.keyIndex < 0)
            editing.keyIndex = 40 + keys.indexOf(editing.key);
    } else {
        const QList<DeviceKeys::Info>& buttons = info->keysInfo();
        if (buttons.isEmpty())
            return std::nullopt;
        const DeviceKeys::Info& button = buttons.at(draw % buttons.size());
        draw /= buttons.size();
        editing.key = button.key;
        editing.keyIndex = button.keyIndex;
    }
    for (int i = 0; i < editing.actions->size() && editing.row < 0; ++i) {
        if (editing.actions->at(i).boundKey == editing.key)
            editing.row = i;
    }
    editing.on = QStringLiteral("%1 %2%3").arg(mouse ? "button" : "key", DeviceKeys::keyName(editing.key), layerText);
    return editing;
}

// The action of the key being edited, added as the screen adds one where there is none yet.
ActionData actionOf(Editing& editing, bool mouse)
{
    if (editing.row < 0) {
        ActionData added = qvariant_cast<ActionData>(editing.actions->newAction());
        // On a mouse a new user key starts as a map to the left button.
        if (mouse)
            added.setMappedKey(Key::MouseLeftButton);
        editing.actions->addAction(added);
        editing.row = editing.actions->size() - 1;
    }
    ActionData action = editing.actions->at(editing.row);
    action.boundKey = editing.key;
    action.keyIndex = editing.keyIndex;
    return action;
}

// A macro of one to four produced keys or buttons pressed and released.
KeySequence macroOf(int draw)
{
    KeySequence sequence;
    const int taps = 1 + draw % 4;
    draw /= 4;
    for (int i = 0; i < taps; ++i) {
        const Key key = kProduced.at(draw % kProduced.size());
        draw /= kProduced.size();
        const bool button = key >= Key::mouseStart && key <= Key::mouseEnd;
        const qint32 delay = 1 + (draw + 7 * i) % 60;
        sequence << KeySequenceEvent{delay, button ? ActionParameters::MousePress : ActionParameters::KeyPress, key}
                 << KeySequenceEvent{delay, button ? ActionParameters::MouseRelease : ActionParameters::KeyRelease, key};
    }
    return sequence;
}

bool isMouse(const DeviceControllerPtr& controller)
{
    const std::shared_ptr<IDeviceInfo> info = infoOf(controller);
    return info && info->deviceType() == DeviceInfoParameters::Mouse;
}

} // namespace

std::optional<Made> changeButton(const DeviceControllerPtr& controller, int draw)
{
    std::optional<Editing> editing = editingOf(controller, draw);
    if (!editing)
        return std::nullopt;
    enum { Remap, Macro, Media, Text, Remove, Changes };
    const int change = draw % Changes;
    draw /= Changes;
    Made made;
    if (change == Remove) {
        made.text = editing->row < 0 ? QStringLiteral("no action to remove from %1").arg(editing->on)
                                     : QStringLiteral("the action of %1 removed").arg(editing->on);
        if (editing->row >= 0)
            editing->actions->removeAction(editing->row);
        return made;
    }
    ActionData action = actionOf(*editing, true);
    const bool wasMacro = action.type == Type::Macro && action.isCompleted();
    switch (change) {
    case Remap: {
        const Key produced = kProduced.at(draw % kProduced.size());
        action.type = Type::Map;
        action.setMappedKey(produced);
        made.text = QStringLiteral("%1 remapped to %2").arg(editing->on, DeviceKeys::keyName(produced));
        break;
    }
    case Macro: {
        const KeySequence sequence = macroOf(draw);
        action.macroChanged = !wasMacro || action.keySequence() != sequence;
        action.type = Type::Macro;
        action.setKeySequence(sequence);
        made.text = QStringLiteral("%1 plays a macro of %2 events").arg(editing->on).arg(sequence.size());
        break;
    }
    case Media: {
        const DeviceKeys::MediaKey media = kMedia.at(draw % kMedia.size());
        action.type = Type::Media;
        action.setMediaKey(media);
        made.text = QStringLiteral("%1 plays the media key %2").arg(editing->on, enumName(media));
        break;
    }
    default: {
        const QString text = kTexts.at(draw % kTexts.size());
        action.type = Type::Text;
        action.setAssignedText(text);
        made.text = QStringLiteral("%1 types \"%2\"").arg(editing->on, text);
        break;
    }
    }
    if (!editing->actions->editAction(editing->row, action))
        made.text += QStringLiteral(" (as it was)");
    return made;
}

std::optional<Made> changeText(const DeviceControllerPtr& controller, int draw)
{
    std::optional<Editing> editing = editingOf(controller, draw);
    if (!editing)
        return std::nullopt;
    ActionData action = actionOf(*editing, false);
    const QString text = kTexts.at(draw % kTexts.size());
    action.type = Type::Text;
    action.setAssignedText(text);
    Made made;
    made.text = QStringLiteral("%1 types \"%2\"").arg(editing->on, text);
    if (!editing->actions->editAction(editing->row, action))
        made.text += QStringLiteral(" (as it was)");
    return made;
}

std::optional<Made> recordMacro(const DeviceControllerPtr& controller, int draw)
{
    std::optional<Editing> editing = editingOf(controller, draw);
    if (!editing)
        return std::nullopt;
    const bool mouse = isMouse(controller);
    ActionData action = actionOf(*editing, mouse);
    // The type chosen first, with writing on: its events so far go with it.
    if (action.type != Type::Macro) {
        action.type = Type::Macro;
        action.macroChanged = true;
        editing->actions->editAction(editing->row, action);
        action = editing->actions->at(editing->row);
    }
    // Recording: nothing reaches the device while the events come in, each
    // event an edit of the action; a recording starts from no events.
    const KeySequence recorded = macroOf(draw);
    IActionConfiguration& actions = *editing->actions;
    actions.setWriteEnabled(false);
    KeySequence sequence;
    for (const KeySequenceEvent& event : recorded) {
        sequence << event;
        action.setKeySequence(sequence);
        action.macroChanged = true;
        actions.editAction(editing->row, action);
    }
    actions.setWriteEnabled(true);
    Made made;
    made.text = QStringLiteral("a macro of %1 events recorded on %2").arg(recorded.size()).arg(editing->on);
    return made;
}

bool settled(const DeviceControllerPtr& controller)
{
    const std::shared_ptr<IActionConfiguration> actions = actionsOf(controller);
    return !actions || (ready(actions) && actions->pendingWrites() == 0 && actions->writeEnabled());
}

QStringList checkBrask(const QString& name, const DeviceControllerPtr& controller, const ProfilesController& profiles,
                       UniqueDeviceId uid, const Emu::BraskMouseFirmware& mouse)
{
    const auto actions = std::dynamic_pointer_cast<ActionConfiguration_Brask>(actionsOf(controller));
    const std::shared_ptr<IDeviceInfo> info = infoOf(controller);
    if (!actions || !info)
        return {};
    QStringList findings;
    const Stored<ActionsSettings> stored =
        storedRecord<ActionsSettings>(profiles, uid, Settings::Category::Actions, 0, false);
    if (const auto* error = std::get_if<QString>(&stored))
        return {QStringLiteral("%1: key actions record %2").arg(name, *error)};
    const ActionsSettings kept = std::holds_alternative<ActionsSettings>(stored) ? std::get<ActionsSettings>(stored)
                                                                                 : ActionsSettings{};
    if (kept.actionList != actions->current().actionList)
        findings << QStringLiteral("%1: key actions: the program's (%2) differ from the selected profile's record (%3)")
                        .arg(name)
                        .arg(actions->current().actionList.size())
                        .arg(kept.actionList.size());
    // The profile the mouse runs: every button holds the record's action or none.
    const int active = mouse.activeProfile();
    const QMap<int, QByteArray> entries = mouse.actionTable(active);
    QHash<int, ActionData> byIndex;
    for (const ActionData& action : kept.actionList) {
        if (action.isCompleted())
            byIndex.insert(action.keyIndex, action);
    }
    QStringList wrong;
    for (int keyIndex = 1; keyIndex <= info->keysInfo().size(); ++keyIndex) {
        const QByteArray held = entries.value(keyIndex);
        const auto action = byIndex.constFind(keyIndex);
        if (action == byIndex.constEnd()) {
            if (held != BraskActionFormat::emptyEntry())
                wrong << QStringLiteral("button #%1 holds %2, not the empty entry").arg(keyIndex).arg(hex(held));
            continue;
        }
        const std::optional<QByteArray> wanted = BraskActionFormat::entryOf(*action);
        if (!wanted)
            continue;
        if (held != *wanted) {
            wrong << QStringLiteral("button #%1 (%2) holds %3, not %4")
                         .arg(keyIndex)
                         .arg(DeviceKeys::keyName(action->boundKey), hex(held), hex(*wanted));
            continue;
        }
        if (action->type != Type::Macro)
            continue;
        // The slot the entry plays holds the macro's own events.
        const int events = int(BraskActionFormat::encodableEvents(action->keySequence()).size());
        const QByteArray macro =
            BraskActionFormat::macroImage(action->keySequence()).left(BraskActionFormat::kEventSize * std::max(events, 1));
        const QByteArray slot = mouse.macroSlot(active, quint8(held.at(1)));
        if (slot != macro)
            wrong << QStringLiteral("button #%1 (%2) plays slot %3, which holds %4, not the macro %5")
                         .arg(keyIndex)
                         .arg(DeviceKeys::keyName(action->boundKey))
                         .arg(quint8(held.at(1)))
                         .arg(hex(slot.left(20)), hex(macro.left(20)));
    }
    if (!wrong.isEmpty())
        findings << QStringLiteral("%1: key actions of onboard profile %2 against the selected profile's record: %3")
                        .arg(name)
                        .arg(active)
                        .arg(wrong.join(QStringLiteral("; ")));
    return findings;
}

} // namespace Sim::KeyActions
