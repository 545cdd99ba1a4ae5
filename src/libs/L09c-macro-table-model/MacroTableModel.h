#pragma once

// The events of one macro as a two-column table (the key with a press or
// release arrow, and the delay that follows the event) for the macro editor.
// The editor feeds it the key events the device reports while recording, binds
// keySequence both ways to the edited action and decides how many events the
// device can take: the model itself enforces no size or delay limit.
//
// Recording measures each delay on a monotonic clock as the time from an
// event to the next recorded one; with fixedTimeEnabled every new row takes the
// fixed delay instead. Tests replace the clock (setClock).
//
// A recording never ends with a key left pressed: a release of a key that no
// row holds pressed (the key that started the recording, pressed before it)
// is not recorded, and each press of the table left without its release gets
// its release as the recording stops, right after the last event. A macro
// played on the device would otherwise leave that key held.
//
// The unclosed-events check flags presses that no later release of the same
// key closes; it runs only while enableEventsCheck is set, after an edit, a
// copy, a removal, a new sequence and when a recording stops.
//
// editKey, duplicate, remove and setData outside the rows change nothing and
// log a Warning.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"

#include <QAbstractTableModel>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

class MacroTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(bool fixedTimeEnabled READ fixedTimeEnabled WRITE setFixedTimeEnabled NOTIFY fixedTimeEnabledChanged)
    Q_PROPERTY(bool mouseKeysEnabled READ mouseKeysEnabled WRITE setMouseKeysEnabled NOTIFY mouseKeysEnabledChanged)
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)
    Q_PROPERTY(bool recording READ recording WRITE setRecording NOTIFY recordingChanged)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY editingChanged)
    Q_PROPERTY(int keySequenceSize READ keySequenceSize NOTIFY keySequenceSizeChanged)
    Q_PROPERTY(KeySequence keySequence READ keySequence WRITE setKeySequence NOTIFY keySequenceChanged)
    Q_PROPERTY(DeviceKeys::Layout deviceKeysLayout READ deviceKeysLayout WRITE setDeviceKeysLayout NOTIFY
                   deviceKeysLayoutChanged)
    Q_PROPERTY(bool hasUnclosedEvents READ hasUnclosedEvents NOTIFY hasUnclosedEventsChanged)
    Q_PROPERTY(bool enableEventsCheck READ enableEventsCheck WRITE setEnableEventsCheck NOTIFY enableEventsCheckChanged)

public:
    enum Column {
        Key = 0,
        Delay = 1,
    };
    Q_ENUM(Column)

    static constexpr int IsUnclosedRole = Qt::UserRole; // 256

    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit MacroTableModel(QObject* parent = nullptr);
    ~MacroTableModel() override;

    // The creatable QML type "MacroTableModel" of "CppTypes" 1.0, with the
    // meta-types "KeySequence" and "ActionParameters::KeyEvent".
    static void registerQmlType();

    // Replaces the monotonic clock that measures the delays while recording.
    void setClock(Clock clock);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool fixedTimeEnabled() const { return m_fixedTimeEnabled; }
    void setFixedTimeEnabled(bool enabled);
    bool mouseKeysEnabled() const { return m_mouseKeysEnabled; }
    void setMouseKeysEnabled(bool enabled);
    int delay() const { return m_delay; }
    void setDelay(int delay);
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);
    bool recording() const { return m_recording; }
    void setRecording(bool recording);
    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    int keySequenceSize() const { return m_rows.size(); }
    KeySequence keySequence() const { return m_rows; }
    void setKeySequence(const KeySequence& sequence);
    DeviceKeys::Layout deviceKeysLayout() const { return m_deviceKeysLayout; }
    void setDeviceKeysLayout(DeviceKeys::Layout layout);
    bool hasUnclosedEvents() const { return !m_unclosed.isEmpty(); }
    bool enableEventsCheck() const { return m_enableEventsCheck; }
    void setEnableEventsCheck(bool enabled);

    Q_INVOKABLE void append(ActionParameters::KeyEvent event, DeviceKeys::Key key);
    Q_INVOKABLE void editKey(int index, DeviceKeys::Key key);
    Q_INVOKABLE void duplicate(int index);
    Q_INVOKABLE void remove(int index, int count);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void removeAll();
    // Whether the rows are that sequence: QML cannot compare two sequences itself.
    Q_INVOKABLE bool holds(const KeySequence& sequence) const;

public slots:
    void onLanguageChanged();

signals:
    void fixedTimeEnabledChanged(bool fixedTimeEnabled);
    void mouseKeysEnabledChanged(bool mouseKeysEnabled);
    void delayChanged(int delay);
    void selectedRowChanged(int selectedRow);
    void recordingChanged(bool recording);
    void editingChanged(bool editing);
    void keySequenceChanged(KeySequence keySequence);
    void keySequenceSizeChanged(int keySequenceSize);
    void deviceKeysLayoutChanged(DeviceKeys::Layout deviceKeysLayout);
    void hasUnclosedEventsChanged(bool hasUnclosedEvents);
    void enableEventsCheckChanged(bool enableEventsCheck);

private:
    bool isRow(int index, const char* operation) const;
    // The rows of the presses that no later release of the same key closes, in row order.
    QVector<int> openPresses() const;
    void addRow(ActionParameters::KeyEvent event, DeviceKeys::Key key, bool measured);
    void releaseHeldKeys();
    void emitRowsChanged();
    void checkUnclosedEvents();
    QString keyText(const KeySequenceEvent& event) const;

    KeySequence m_rows;
    Clock m_clock;
    // When the event timer was last restarted; none while it is not running.
    std::optional<qint64> m_timerStart;
    int m_delay = 0;
    bool m_fixedTimeEnabled = false;
    bool m_mouseKeysEnabled = false;
    int m_selectedRow = -1;
    bool m_recording = false;
    bool m_editing = false;
    DeviceKeys::Layout m_deviceKeysLayout = DeviceKeys::Layout::US;
    bool m_enableEventsCheck = false;
    // (key, row) of each press that no later release closes.
    QSet<std::pair<int, int>> m_unclosed;
};
