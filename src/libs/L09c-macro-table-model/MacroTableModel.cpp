#include "L09c-macro-table-model/MacroTableModel.h"

#include "DeviceKeys/Tools.h"
#include "Translations/ZelTranslator.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtQml/qqml.h>

#include <algorithm>
#include <map>

LOG_MODULE("MacroTableModel");

namespace {

MacroTableModel::Clock steadyClock()
{
    return [] {
        static QElapsedTimer timer = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return timer.elapsed();
    };
}

bool isPress(ActionParameters::KeyEvent event)
{
    return event == ActionParameters::MousePress || event == ActionParameters::KeyPress
           || event == ActionParameters::ModifierKeyPress;
}

bool isRelease(ActionParameters::KeyEvent event)
{
    return event == ActionParameters::MouseRelease || event == ActionParameters::KeyRelease
           || event == ActionParameters::ModifierKeyRelease;
}

ActionParameters::KeyEvent releaseOf(ActionParameters::KeyEvent press)
{
    switch (press) {
    case ActionParameters::MousePress:
        return ActionParameters::MouseRelease;
    case ActionParameters::ModifierKeyPress:
        return ActionParameters::ModifierKeyRelease;
    default:
        return ActionParameters::KeyRelease;
    }
}

} // namespace

MacroTableModel::MacroTableModel(QObject* parent) : QAbstractTableModel(parent), m_clock(steadyClock())
{
    LOG_DEBUG << "MacroTableModel";
    ActionData::registerMetaTypes();
    if (ZelTranslator* translator = ZelTranslator::instance())
        connect(translator, &ZelTranslator::languageChanged, this, &MacroTableModel::onLanguageChanged);
}

MacroTableModel::~MacroTableModel() = default;

void MacroTableModel::registerQmlType()
{
    qRegisterMetaType<KeySequence>("KeySequence");
    qRegisterMetaType<ActionParameters::KeyEvent>("ActionParameters::KeyEvent");
    qmlRegisterType<MacroTableModel>("CppTypes", 1, 0, "MacroTableModel");
}

void MacroTableModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

int MacroTableModel::rowCount(const QModelIndex&) const
{
    return m_rows.size();
}

int MacroTableModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QString MacroTableModel::keyText(const KeySequenceEvent& event) const
{
    const QString arrow = isPress(event.event) ? QStringLiteral("↓") : isRelease(event.event) ? QStringLiteral("↑")
                                                                                            : QString();
    const QString name = DeviceKeys::Tools::instance()
                             ? DeviceKeys::Tools::instance()->keyToText(event.key, m_deviceKeysLayout)
                             : QString();
    return QStringLiteral("%1  %2").arg(arrow, QCoreApplication::translate("TranslationKeys", name.toUtf8().constData()));
}

QVariant MacroTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const KeySequenceEvent& row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == Key)
            return keyText(row);
        if (index.column() == Delay)
            return int(row.delay);
        return QVariant();
    }
    if (role == IsUnclosedRole)
        return m_unclosed.contains({int(row.key), index.row()});
    return QVariant();
}

bool MacroTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole)
        return false;
    if (!index.isValid() || !isRow(index.row(), "setData"))
        return false;
    KeySequenceEvent row = m_rows.at(index.row());
    if (index.column() == Key) {
        bool ok = false;
        const int key = value.toInt(&ok);
        row.key = ok ? DeviceKeys::Key(key) : DeviceKeys::Key::Key_Unknown;
    } else if (index.column() == Delay) {
        row.delay = value.toInt();
    } else {
        return false;
    }
    if (row == m_rows.at(index.row()))
        return false;
    m_rows[index.row()] = row;
    emit dataChanged(index, index, {});
    emitRowsChanged();
    return true;
}

QVariant MacroTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section == Key)
        return tr("Key");
    if (section == Delay)
        return tr("Delay (ms)");
    return QVariant();
}

Qt::ItemFlags MacroTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> MacroTableModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractTableModel::roleNames();
    names.insert(IsUnclosedRole, "isUnclosed");
    return names;
}

void MacroTableModel::setFixedTimeEnabled(bool enabled)
{
    if (enabled == m_fixedTimeEnabled)
        return;
    m_fixedTimeEnabled = enabled;
    emit fixedTimeEnabledChanged(enabled);
}

void MacroTableModel::setMouseKeysEnabled(bool enabled)
{
    if (enabled == m_mouseKeysEnabled)
        return;
    m_mouseKeysEnabled = enabled;
    emit mouseKeysEnabledChanged(enabled);
}

void MacroTableModel::setDelay(int delay)
{
    if (delay == m_delay)
        return;
    m_delay = delay;
    emit delayChanged(delay);
}

void MacroTableModel::setSelectedRow(int row)
{
    if (row == m_selectedRow)
        return;
    m_selectedRow = row;
    emit selectedRowChanged(row);
}

void MacroTableModel::setRecording(bool recording)
{
    LOG_DEBUG << "setRecording";
    if (recording == m_recording)
        return;
    m_recording = recording;
    if (recording) {
        // The first event recorded after existing rows gives the last of them
        // the time since the recording started.
        if (!m_rows.isEmpty())
            m_timerStart = m_clock();
        emit recordingChanged(true);
    } else {
        releaseHeldKeys();
        m_timerStart.reset();
        emit recordingChanged(false);
        checkUnclosedEvents();
    }
}

void MacroTableModel::releaseHeldKeys()
{
    for (int row : openPresses()) {
        const KeySequenceEvent press = m_rows.at(row);
        LOG_DEBUG << "A key still pressed as the recording stops gets its release:" << int(press.key);
        addRow(releaseOf(press.event), press.key, false);
    }
}

void MacroTableModel::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    emit editingChanged(editing);
}

bool MacroTableModel::holds(const KeySequence& sequence) const
{
    return sequence == m_rows;
}

void MacroTableModel::setKeySequence(const KeySequence& sequence)
{
    if (sequence == m_rows)
        return;
    beginResetModel();
    m_rows = sequence;
    endResetModel();
    setSelectedRow(-1);
    emitRowsChanged();
    checkUnclosedEvents();
}

void MacroTableModel::setDeviceKeysLayout(DeviceKeys::Layout layout)
{
    if (layout == m_deviceKeysLayout)
        return;
    m_deviceKeysLayout = layout;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Key), index(m_rows.size() - 1, Key), {});
    emit deviceKeysLayoutChanged(layout);
}

void MacroTableModel::setEnableEventsCheck(bool enabled)
{
    if (enabled == m_enableEventsCheck)
        return;
    m_enableEventsCheck = enabled;
    emit enableEventsCheckChanged(enabled);
    checkUnclosedEvents();
}

void MacroTableModel::onLanguageChanged()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Key), index(m_rows.size() - 1, Key), {});
}

void MacroTableModel::append(ActionParameters::KeyEvent event, DeviceKeys::Key key)
{
    LOG_DEBUG << "append";
    if (m_recording && isRelease(event)) {
        const QVector<int> open = openPresses();
        if (std::none_of(open.cbegin(), open.cend(), [&](int row) { return m_rows.at(row).key == key; })) {
            LOG_DEBUG << "A release of a key that no row holds pressed is left out:" << int(key);
            return;
        }
    }
    addRow(event, key, true);
}

// measured: the row before takes the time since its event as its delay.
void MacroTableModel::addRow(ActionParameters::KeyEvent event, DeviceKeys::Key key, bool measured)
{
    const int row = m_rows.size();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(KeySequenceEvent{m_fixedTimeEnabled ? m_delay : 0, event, key});
    endInsertRows();

    if (measured && row > 0 && m_timerStart && !m_fixedTimeEnabled) {
        const qint64 elapsed = m_clock() - *m_timerStart;
        setData(index(row - 1, Delay), QVariant::fromValue(elapsed), Qt::EditRole);
    }
    emitRowsChanged();
    setSelectedRow(m_rows.size() - 1);
    m_timerStart = m_clock();
}

bool MacroTableModel::isRow(int index, const char* operation) const
{
    if (index >= 0 && index < m_rows.size())
        return true;
    LOG_WARNING << operation << ": no row " << index;
    return false;
}

void MacroTableModel::editKey(int index, DeviceKeys::Key key)
{
    LOG_DEBUG << "editKey";
    if (!isRow(index, "editKey"))
        return;
    setData(this->index(index, Key), QVariant::fromValue(int(key)), Qt::EditRole);
    checkUnclosedEvents();
}

void MacroTableModel::duplicate(int index)
{
    LOG_DEBUG << "duplicate";
    if (!isRow(index, "duplicate"))
        return;
    const KeySequenceEvent copy = m_rows.at(index);
    beginInsertRows(QModelIndex(), index + 1, index + 1);
    m_rows.insert(index + 1, copy);
    endInsertRows();
    emitRowsChanged();
    setSelectedRow(index + 1);
    checkUnclosedEvents();
}

void MacroTableModel::remove(int index, int count)
{
    LOG_DEBUG << "remove";
    if (count <= 0 || !isRow(index, "remove") || !isRow(index + count - 1, "remove"))
        return;
    beginRemoveRows(QModelIndex(), index, index + count - 1);
    m_rows.remove(index, count);
    endRemoveRows();
    emitRowsChanged();
    if (m_selectedRow >= m_rows.size())
        setSelectedRow(m_rows.size() - 1);
    checkUnclosedEvents();
}

void MacroTableModel::remove(int index)
{
    remove(index, 1);
}

void MacroTableModel::removeAll()
{
    LOG_DEBUG << "removeAll";
    beginResetModel();
    m_rows.clear();
    endResetModel();
    setSelectedRow(-1);
    emitRowsChanged();
    checkUnclosedEvents();
}

void MacroTableModel::emitRowsChanged()
{
    emit keySequenceChanged(m_rows);
    emit keySequenceSizeChanged(m_rows.size());
}

QVector<int> MacroTableModel::openPresses() const
{
    std::multimap<int, int> open; // key -> row of each open press, in the order added
    for (int row = 0; row < m_rows.size(); ++row) {
        const KeySequenceEvent& event = m_rows.at(row);
        const int key = int(event.key);
        if (isPress(event.event)) {
            open.emplace(key, row);
            continue;
        }
        const auto [first, last] = open.equal_range(key);
        if (first != last)
            open.erase(std::prev(last)); // the latest press of the key
    }
    QVector<int> rows;
    for (const auto& [key, row] : open)
        rows.append(row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MacroTableModel::checkUnclosedEvents()
{
    if (!m_enableEventsCheck) {
        LOG_DEBUG << "Unclosed events check disabled and will be skipped.";
        return;
    }
    const QSet<std::pair<int, int>> before = m_unclosed;
    m_unclosed.clear();
    for (int row : openPresses())
        m_unclosed.insert({int(m_rows.at(row).key), row});

    QSet<int> rowsToSignal;
    for (const auto& [key, row] : std::as_const(m_unclosed))
        rowsToSignal.insert(row);
    for (const auto& entry : before) {
        if (!m_unclosed.contains(entry) && entry.second < m_rows.size())
            rowsToSignal.insert(entry.second);
    }
    for (int row : std::as_const(rowsToSignal))
        emit dataChanged(index(row, Key), index(row, columnCount() - 1), {IsUnclosedRole});
    emit hasUnclosedEventsChanged(!m_unclosed.isEmpty());
}
