#include "Profiles/ShortcutController.h"

#include "DeviceKeys/TranslationKeys.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "Profiles/ShortcutSettings.h"
#include "Settings/Settings.h"
#include "kits/log/Log.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <optional>

LOG_MODULE("ShortcutController");

namespace {

using DeviceKeys::Key;

bool isModifier(Key key)
{
    return key >= Key::modStart && key <= Key::modEnd;
}

std::optional<QList<Key>> keysOf(const QStringList& names)
{
    QList<Key> keys;
    for (const QString& name : names) {
        const std::optional<Key> key = DeviceKeys::keyFromName(name.toLatin1());
        if (!key)
            return std::nullopt;
        keys.append(*key);
    }
    return keys;
}

// What recording can produce: nothing, or one or two different modifiers and
// exactly one other key.
bool isRecordable(const QList<Key>& keys)
{
    if (keys.isEmpty())
        return true;
    QList<Key> modifiers;
    int others = 0;
    for (Key key : keys) {
        if (key == Key::Key_Unknown)
            return false;
        if (!isModifier(key))
            ++others;
        else if (modifiers.contains(key))
            return false;
        else
            modifiers.append(key);
    }
    return others == 1 && !modifiers.isEmpty() && modifiers.size() <= ShortcutController::kMaxModifiers;
}

// A stored shortcut that recording could not have made (an unknown key name, a
// plain key alone, three modifiers) is dropped whole: watching for part of it, or
// for a lone letter, would take keys from every other program.
QStringList checkedStoredNames(const QStringList& names, const char* which)
{
    const std::optional<QList<Key>> keys = keysOf(names);
    if (keys && isRecordable(*keys))
        return names;
    LOG_WARNING << "The stored " << which << " shortcut " << names.join(QStringLiteral(" + "))
                << " is no valid key combination; it is dropped";
    return {};
}

} // namespace

// ---- Record ----------------------------------------------------------------------

bool ShortcutController::Record::hasShape() const
{
    return isEmpty() || (!modifiers.isEmpty() && modifiers.size() <= kMaxModifiers && key != Key::Key_Unknown);
}

QList<Key> ShortcutController::Record::keys() const
{
    QList<Key> all = modifiers;
    if (key != Key::Key_Unknown)
        all.append(key);
    return all;
}

QStringList ShortcutController::Record::names() const
{
    QStringList list;
    for (Key k : keys())
        list.append(DeviceKeys::keyName(k));
    return list;
}

void ShortcutController::Record::reset()
{
    modifiers.clear();
    key = Key::Key_Unknown;
}

// ---- Construction ----------------------------------------------------------------

ShortcutController::ShortcutController()
{
    LOG_DEBUG;
    loadSettings();
    m_forward.listener.setKeys(keysOf(m_forwardNames).value_or(QList<Key>()));
    m_back.listener.setKeys(keysOf(m_backNames).value_or(QList<Key>()));

    // The listeners emit on the keyboard hook thread; these connections bring
    // the signals to the main thread.
    connect(&m_forward.listener, &GlobalHotkeyListener::released, this, &ShortcutController::incrementProfileTriggered);
    connect(&m_back.listener, &GlobalHotkeyListener::released, this, &ShortcutController::decrementProfileTriggered);
    connect(&m_recordingListener, &GlobalKeyListener::pressed, this, &ShortcutController::onRecordedKeyPressed);
    connect(&m_recordingListener, &GlobalKeyListener::released, this, &ShortcutController::onRecordedKeyReleased);

    if (GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance()) {
        monitor->addKeyboardListener(&m_forward.listener);
        monitor->addKeyboardListener(&m_back.listener);
    } else {
        LOG_ERROR << "No global events monitor: the shortcuts are not watched";
    }
}

ShortcutController::~ShortcutController()
{
    LOG_DEBUG;
    if (GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance()) {
        monitor->removeKeyboardListener(&m_forward.listener);
        monitor->removeKeyboardListener(&m_back.listener);
        if (m_forward.recording || m_back.recording)
            monitor->removeKeyboardListener(&m_recordingListener);
    }
}

void ShortcutController::loadSettings()
{
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: the shortcuts are neither loaded nor stored";
        return;
    }
    const QJsonValue stored = settings->loadAppWide(Settings::Category::Shortcut);
    if (stored.isUndefined()) {
        LOG_INFO << "Settings for shortcuts not found!";
        return;
    }
    ShortcutSettings loaded;
    try {
        loaded = ShortcutSettings::fromStored(stored);
    } catch (const std::exception&) {
        LOG_ERROR << "Failed to load settings!";
        return;
    }
    m_forwardNames = checkedStoredNames(loaded.forwardNames, "forward");
    m_backNames = checkedStoredNames(loaded.backNames, "back");
}

void ShortcutController::saveSettings()
{
    if (Settings* settings = Settings::instance())
        settings->saveAppWide(Settings::Category::Shortcut, ShortcutSettings{m_forwardNames, m_backNames}.toStored());
}

// ---- Properties ------------------------------------------------------------------

QString ShortcutController::displayText(const QStringList& names) const
{
    QStringList texts;
    for (const QString& name : names) {
        const Key key = DeviceKeys::keyFromName(name.toLatin1()).value_or(Key::Key_Unknown);
        const QByteArray source = TranslationKeys::translateKeyName(key, m_layout).toUtf8();
        texts.append(QCoreApplication::translate("TranslationKeys", source.constData()));
    }
    return texts.join(QStringLiteral(" + "));
}

QString ShortcutController::sequenceForward() const
{
    return displayText(m_forwardNames);
}

QString ShortcutController::sequenceBack() const
{
    return displayText(m_backNames);
}

bool ShortcutController::sameKeySet(QStringList a, QStringList b)
{
    if (a.isEmpty() || b.isEmpty() || a.size() != b.size())
        return false;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool ShortcutController::isValid(const Record& record) const
{
    return record.hasShape() && !sameKeySet(m_forwardNames, m_backNames);
}

bool ShortcutController::sequenceForwardValid() const
{
    return isValid(m_forward);
}

bool ShortcutController::sequenceBackValid() const
{
    return isValid(m_back);
}

void ShortcutController::setCurrentKeyboardLayout(DeviceKeys::Layout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    emit currentKeyboardLayoutChanged();
}

void ShortcutController::setSuppressKeyboardHooks(bool suppress)
{
    if (suppress == m_suppressKeyboardHooks)
        return;
    m_suppressKeyboardHooks = suppress;
    if (GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance()) {
        if (suppress) {
            monitor->removeKeyboardListener(&m_forward.listener);
            monitor->removeKeyboardListener(&m_back.listener);
        } else {
            monitor->addKeyboardListener(&m_forward.listener);
            monitor->addKeyboardListener(&m_back.listener);
        }
    }
    emit keyboardHooksSuppressedChanged(suppress);
}

// ---- Recording -------------------------------------------------------------------

void ShortcutController::recordBack(bool record)
{
    this->record(back(), record);
}

void ShortcutController::recordForward(bool record)
{
    this->record(forward(), record);
}

void ShortcutController::record(Side side, bool record)
{
    if (!record) {
        m_heldKeys.clear();
        if (isValid(side.record)) {
            // A recording that saw no key leaves the shortcut as it was.
            if (!side.record.isEmpty()) {
                side.record.listener.setKeys(side.record.keys());
                saveSettings();
            }
        } else {
            side.record.reset();
            side.names.clear();
            side.record.listener.setKeys({});
            saveSettings();
            emit(this->*side.sequenceChanged)();
            emitValidity();
        }
    }
    side.record.recording = record;
    applyRecordingState();
}

void ShortcutController::clearBack()
{
    clear(back());
}

void ShortcutController::clearForward()
{
    clear(forward());
}

void ShortcutController::clear(Side side)
{
    side.record.reset();
    side.names.clear();
    m_heldKeys.clear();
    side.record.listener.setKeys({});
    saveSettings();
    emit(this->*side.sequenceChanged)();
    emitValidity();
}

void ShortcutController::emitValidity()
{
    emit sequenceBackValidChanged();
    emit sequenceForwardValidChanged();
}

// The listener going on duty is registered before the other goes off, so the
// keyboard registry never runs empty in between: that would stop the hook
// thread and start it again, and keys typed meanwhile would go unseen.
void ShortcutController::applyRecordingState()
{
    const bool recording = m_forward.recording || m_back.recording;
    GlobalEventsMonitor* monitor = GlobalEventsMonitor::instance();
    const bool registered = monitor && monitor->hasKeyboardListener(&m_recordingListener);
    if (recording) {
        if (monitor && !registered)
            monitor->addKeyboardListener(&m_recordingListener);
        setSuppressKeyboardHooks(true);
    } else {
        setSuppressKeyboardHooks(false);
        if (monitor && registered)
            monitor->removeKeyboardListener(&m_recordingListener);
    }
}

void ShortcutController::onRecordedKeyPressed(Key key)
{
    // A key that arrives after the recording ended (queued before it) is dropped.
    if (!m_forward.recording && !m_back.recording)
        return;
    Record& target = m_forward.recording ? m_forward : m_back;
    if (m_heldKeys.isEmpty())
        target.reset();
    m_heldKeys.append(key);
    if (key == Key::Key_Unknown)
        return;
    if (isModifier(key)) {
        if (target.modifiers.contains(key) || target.modifiers.size() >= kMaxModifiers)
            return;
        target.modifiers.append(key);
    } else {
        if (target.key != Key::Key_Unknown)
            return;
        target.key = key;
    }
    if (m_forward.recording) {
        m_forwardNames = m_forward.names();
        emit sequenceForwardChanged();
    } else {
        m_backNames = m_back.names();
        emit sequenceBackChanged();
    }
    emitValidity();
}

void ShortcutController::onRecordedKeyReleased(Key key)
{
    m_heldKeys.removeAll(key);
}
