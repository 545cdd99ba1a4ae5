// Recording a macro from quick key taps on a private virtual X server. Keys are
// typed into the program's window with no pause between a press and its
// release, as `xdotool key a b c` types them; the window's key events reach the
// recorder as six rows, each release after its press. Skips where no such
// server can be started.

#include "L05-device-features-base/EventsMonitor_System.h"
#include "L09c-macro-table-model/MacroTableModel.h"
#include "desktop/XTestInput.h"

#include <QTest>
#include <QWindow>

using DeviceKeys::Key;
using Event = ActionParameters::KeyEvent;

namespace {

// X keycodes of A, B and C: the evdev numbers plus 8.
constexpr quint32 kA = 38;
constexpr quint32 kB = 56;
constexpr quint32 kC = 54;

} // namespace

class tst_MacroRecordingX11 : public QObject
{
    Q_OBJECT

private:
    XTestInput m_input;

private slots:
    void initTestCase()
    {
        if (const QString skip = m_input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
    }

    void quickTapsAreRecordedWithTheirReleases()
    {
        QWindow window;
        window.setObjectName(QStringLiteral("RootWindow"));
        window.resize(240, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        m_input.activate(quint32(window.winId()));
        QTRY_VERIFY_WITH_TIMEOUT(window.isActive(), 5000);

        EventsMonitor_System monitor;
        monitor.setKeyboardEventsEnabled(true);
        MacroTableModel model;
        model.setRecording(true);
        connect(&monitor, &EventsMonitor_System::keyPressRelease, &model, &MacroTableModel::append);

        for (const quint32 keycode : {kA, kB, kC}) {
            m_input.key(keycode, true);
            m_input.key(keycode, false);
        }
        m_input.sync();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 6, 5000);
        model.setEnableEventsCheck(true);
        model.setRecording(false);

        QList<std::pair<Event, Key>> rows;
        for (const KeySequenceEvent& row : model.keySequence())
            rows.append({row.event, row.key});
        const QList<std::pair<Event, Key>> expected{
            {ActionParameters::KeyPress, Key::Key_A}, {ActionParameters::KeyRelease, Key::Key_A},
            {ActionParameters::KeyPress, Key::Key_B}, {ActionParameters::KeyRelease, Key::Key_B},
            {ActionParameters::KeyPress, Key::Key_C}, {ActionParameters::KeyRelease, Key::Key_C}};
        QCOMPARE(rows, expected);
        QVERIFY(!model.hasUnclosedEvents());
    }
};

QTEST_MAIN(tst_MacroRecordingX11)
#include "tst_MacroRecordingX11.moc"
