// The macro table: recording with measured or fixed delays on a clock the test
// moves, the cells and headers, editing, copying and removing rows, and the
// check for presses that are never released.

#include "L09c-macro-table-model/MacroTableModel.h"

#include "DeviceKeys/Tools.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using DeviceKeys::Key;
using Event = ActionParameters::KeyEvent;

namespace {

struct Table
{
    Table()
    {
        model.setClock([this] { return now; });
    }

    KeySequenceEvent row(int index) const { return model.keySequence().at(index); }
    QString keyCell(int index) const { return model.data(model.index(index, MacroTableModel::Key)).toString(); }
    bool flagged(int index) const { return model.data(model.index(index, 0), MacroTableModel::IsUnclosedRole).toBool(); }

    void fill(const QVector<std::pair<Event, Key>>& events)
    {
        KeySequence sequence;
        for (const auto& [event, key] : events)
            sequence << KeySequenceEvent{10, event, key};
        model.setKeySequence(sequence);
    }

    DeviceKeys::Tools tools;
    qint64 now = 1000;
    MacroTableModel model;
};

} // namespace

class tst_MacroTableModel : public QObject
{
    Q_OBJECT

private slots:
    void recording_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QVector<int>>("delays");
        QTest::newRow("measured") << false << QVector<int>{120, 80, 0};
        QTest::newRow("fixed time 50") << true << QVector<int>{50, 50, 50};
    }
    void recording()
    {
        QFETCH(bool, fixed);
        Table table;
        table.model.setFixedTimeEnabled(fixed);
        table.model.setDelay(50);
        QSignalSpy sequence(&table.model, &MacroTableModel::keySequenceChanged);
        QSignalSpy size(&table.model, &MacroTableModel::keySequenceSizeChanged);
        table.model.setRecording(true);
        table.model.append(Event::KeyPress, Key::Key_A);
        table.now += 120;
        table.model.append(Event::KeyRelease, Key::Key_A);
        table.now += 80;
        table.model.append(Event::KeyPress, Key::Key_B);
        table.model.setRecording(false);

        // B, still pressed as the recording stops, gets its release.
        QFETCH(QVector<int>, delays);
        const KeySequence expected{{delays[0], Event::KeyPress, Key::Key_A},
                                   {delays[1], Event::KeyRelease, Key::Key_A},
                                   {delays[2], Event::KeyPress, Key::Key_B},
                                   {delays[2], Event::KeyRelease, Key::Key_B}};
        QCOMPARE(table.model.keySequence(), expected);
        QCOMPARE(table.model.selectedRow(), 3);
        QCOMPARE(size.last().at(0).toInt(), 4);
        QCOMPARE(sequence.count(), size.count());
    }

    // What the keyboard gives while the recorder's own controls are worked
    // with it: the release of the key that started the recording (its press
    // came before), keys and buttons still held when it stops. No recorded
    // macro leaves a key pressed.
    void recordingNeverEndsWithAKeyPressed()
    {
        Table table;
        table.model.setEnableEventsCheck(true);
        table.fill({{Event::KeyPress, Key::Key_Q}, {Event::KeyRelease, Key::Key_Q}});
        table.model.setRecording(true);
        table.model.append(Event::KeyRelease, Key::Key_Return);
        table.model.append(Event::KeyRelease, Key::Key_Q);
        table.model.append(Event::KeyPress, Key::Key_X);
        table.model.append(Event::KeyRelease, Key::Key_X);
        table.model.append(Event::KeyRelease, Key::Key_X);
        table.model.append(Event::ModifierKeyPress, Key::Key_LeftShift);
        table.model.append(Event::KeyPress, Key::Key_Tab);
        table.model.append(Event::MousePress, Key::MouseLeftButton);
        table.model.setRecording(false);

        QVector<std::pair<Event, Key>> rows;
        for (const KeySequenceEvent& row : table.model.keySequence())
            rows.append({row.event, row.key});
        const QVector<std::pair<Event, Key>> expected{
            {Event::KeyPress, Key::Key_Q},          {Event::KeyRelease, Key::Key_Q},
            {Event::KeyPress, Key::Key_X},          {Event::KeyRelease, Key::Key_X},
            {Event::ModifierKeyPress, Key::Key_LeftShift}, {Event::KeyPress, Key::Key_Tab},
            {Event::MousePress, Key::MouseLeftButton},
            // Released in the order pressed, each by its own kind of release.
            {Event::ModifierKeyRelease, Key::Key_LeftShift}, {Event::KeyRelease, Key::Key_Tab},
            {Event::MouseRelease, Key::MouseLeftButton}};
        QCOMPARE(rows, expected);
        QVERIFY(!table.model.hasUnclosedEvents());

        // A press edited in afterwards is flagged, as before.
        table.model.remove(table.model.keySequenceSize() - 1);
        QVERIFY(table.model.hasUnclosedEvents());
    }

    void recordingAfterExistingRows()
    {
        Table table;
        table.fill({{Event::KeyPress, Key::Key_A}, {Event::KeyRelease, Key::Key_A}});
        table.model.setRecording(true);
        table.now += 3000;
        table.model.append(Event::KeyPress, Key::Key_C);
        QCOMPARE(table.row(1).delay, 3000);
        QCOMPARE(table.row(2).delay, 0);

        // A new recording from an empty table sets no delay on its first event.
        table.model.setRecording(false);
        table.model.removeAll();
        table.model.setRecording(true);
        table.now += 500;
        table.model.append(Event::KeyPress, Key::Key_D);
        QCOMPARE(table.row(0).delay, 0);
    }

    void cellsAndHeaders()
    {
        Table table;
        table.fill({{Event::KeyPress, Key::Key_A}, {Event::KeyRelease, Key::Key_A}, {Event::MousePress, Key::MouseLeftButton}});
        QCOMPARE(table.keyCell(0), QStringLiteral("↓  A"));
        QCOMPARE(table.keyCell(1), QStringLiteral("↑  A"));
        QVERIFY(table.keyCell(2).startsWith(QStringLiteral("↓  ")));
        QCOMPARE(table.model.data(table.model.index(0, MacroTableModel::Delay)).toInt(), 10);
        QCOMPARE(table.model.headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(table.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Key"));
        QCOMPARE(table.model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Delay (ms)"));
        QVERIFY(!table.model.headerData(2, Qt::Horizontal).isValid());
        QCOMPARE(table.model.columnCount(), 2);
        QCOMPARE(table.model.roleNames().value(MacroTableModel::IsUnclosedRole), QByteArray("isUnclosed"));

        // Only the edit role writes, and only a change.
        QSignalSpy sequence(&table.model, &MacroTableModel::keySequenceChanged);
        QVERIFY(!table.model.setData(table.model.index(0, MacroTableModel::Delay), 99, Qt::DisplayRole));
        QVERIFY(!table.model.setData(table.model.index(0, MacroTableModel::Delay), 10, Qt::EditRole));
        QCOMPARE(sequence.count(), 0);
        QVERIFY(table.model.setData(table.model.index(0, MacroTableModel::Delay), 60000, Qt::EditRole));
        QCOMPARE(table.row(0).delay, 60000);
        QCOMPARE(sequence.count(), 1);

        // The same sequence again changes nothing; another resets the selection.
        table.model.setSelectedRow(1);
        sequence.clear();
        table.model.setKeySequence(table.model.keySequence());
        QCOMPARE(sequence.count(), 0);
        QCOMPARE(table.model.selectedRow(), 1);
        table.fill({{Event::KeyPress, Key::Key_B}});
        QCOMPARE(table.model.selectedRow(), -1);
    }

    void unclosedEvents()
    {
        Table table;
        table.model.setEnableEventsCheck(true);
        table.fill({{Event::KeyPress, Key::Key_A}, {Event::KeyPress, Key::Key_A}, {Event::KeyRelease, Key::Key_A}});
        QVERIFY(table.flagged(0));
        QVERIFY(!table.flagged(1));
        QVERIFY(table.model.hasUnclosedEvents());

        // Press A, Release B: editing the release to A closes the press.
        table.fill({{Event::KeyPress, Key::Key_A}, {Event::KeyRelease, Key::Key_B}});
        QVERIFY(table.flagged(0));
        QSignalSpy changed(&table.model, &QAbstractItemModel::dataChanged);
        QSignalSpy unclosed(&table.model, &MacroTableModel::hasUnclosedEventsChanged);
        table.model.editKey(1, Key::Key_A);
        QVERIFY(!table.flagged(0));
        QCOMPARE(unclosed.count(), 1);
        QCOMPARE(unclosed.at(0).at(0).toBool(), false);
        const auto flagNotice = std::find_if(changed.begin(), changed.end(), [](const QList<QVariant>& args) {
            return args.at(2).value<QVector<int>>() == QVector<int>{MacroTableModel::IsUnclosedRole};
        });
        QVERIFY(flagNotice != changed.end());
        QCOMPARE(flagNotice->at(0).toModelIndex().row(), 0);

        // Switched off: a stopped recording logs and keeps the flags as they were.
        table.fill({{Event::KeyPress, Key::Key_C}});
        QVERIFY(table.model.hasUnclosedEvents());
        table.model.setEnableEventsCheck(false);
        Log::LogCapture log;
        table.model.setRecording(true);
        table.model.append(Event::KeyRelease, Key::Key_C);
        table.model.setRecording(false);
        QVERIFY(log.contains(QStringLiteral("Unclosed events check disabled and will be skipped.")));
        QVERIFY(table.model.hasUnclosedEvents());
    }

    void removalsAndSelection_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("selectedAfter");
        QTest::newRow("last of five, selected") << 5 << 4 << 4 << 3;
        QTest::newRow("row 1 of six, 4 selected") << 6 << 4 << 1 << 4;
        QTest::newRow("the only row") << 1 << 0 << 0 << -1;
        QTest::newRow("outside the rows") << 3 << 1 << 3 << 1;
    }
    void removalsAndSelection()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, removed);
        Table table;
        table.fill(QVector<std::pair<Event, Key>>(rows, {Event::KeyPress, Key::Key_A}));
        table.model.setSelectedRow(selected);
        table.model.remove(removed);
        QTEST(table.model.selectedRow(), "selectedAfter");
    }

    void copyAndOutOfRange()
    {
        Table table;
        table.fill({{Event::KeyPress, Key::Key_A}, {Event::KeyRelease, Key::Key_A}});
        table.model.duplicate(0);
        QCOMPARE(table.model.keySequenceSize(), 3);
        QCOMPARE(table.row(1), table.row(0));
        QCOMPARE(table.model.selectedRow(), 1);

        // Rows that do not exist: nothing changes, a Warning each.
        Log::LogCapture log;
        const KeySequence before = table.model.keySequence();
        table.model.editKey(3, Key::Key_B);
        table.model.duplicate(-1);
        table.model.remove(2, 5);
        QCOMPARE(table.model.keySequence(), before);
        QVERIFY(log.contains(Log::Severity::Warning, QStringLiteral("editKey: no row 3")));
        QVERIFY(log.contains(Log::Severity::Warning, QStringLiteral("duplicate: no row -1")));
        QVERIFY(log.contains(Log::Severity::Warning, QStringLiteral("remove: no row 6")));
    }
};

QTEST_MAIN(tst_MacroTableModel)
#include "tst_MacroTableModel.moc"
