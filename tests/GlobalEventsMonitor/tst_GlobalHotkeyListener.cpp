// The hotkey matcher on its own: which events fire, which are kept.

#include "GlobalEventsMonitor/GlobalHotkeyListener.h"

#include <QSignalSpy>
#include <QTest>

using DeviceKeys::Key;
Q_DECLARE_METATYPE(QList<DeviceKeys::Key>)

namespace {

// One step of a script: "+X" presses X, "-X" releases it; then the expected
// answer (1: kept) and the signals emitted by that step ("p", "r" or "").
struct Step
{
    bool press;
    Key key;
    bool kept;
    QString emitted;
};
using Script = QList<Step>;

Step press(Key key, bool kept = false, const QString& emitted = {})
{
    return {true, key, kept, emitted};
}
Step release(Key key, bool kept = false, const QString& emitted = {})
{
    return {false, key, kept, emitted};
}

} // namespace

Q_DECLARE_METATYPE(Script)

class tst_GlobalHotkeyListener : public QObject
{
    Q_OBJECT

private slots:
    void matching_data()
    {
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<Script>("script");

        const QList<Key> ctrlShiftUp{Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up};
        const QList<Key> ctrlUp{Key::Key_LeftCtrl, Key::Key_Up};

        QTest::newRow("in order: the last key triggers and is kept both ways")
            << ctrlShiftUp
            << Script{press(Key::Key_LeftCtrl), press(Key::Key_LeftShift), press(Key::Key_Up, true, "p"),
                      release(Key::Key_Up, true, "r"), release(Key::Key_LeftShift), release(Key::Key_LeftCtrl)};
        QTest::newRow("another order: the completing key is the trigger")
            << ctrlShiftUp
            << Script{press(Key::Key_Up), press(Key::Key_LeftCtrl), press(Key::Key_LeftShift, true, "p"),
                      release(Key::Key_LeftCtrl, false, "r"), release(Key::Key_LeftShift, true),
                      release(Key::Key_Up)};
        QTest::newRow("right ctrl is another key")
            << ctrlUp
            << Script{press(Key::Key_RightCtrl), press(Key::Key_Up), release(Key::Key_Up),
                      release(Key::Key_RightCtrl)};
        QTest::newRow("an extra key held")
            << ctrlUp
            << Script{press(Key::Key_LeftCtrl), press(Key::Key_LeftShift), press(Key::Key_Up),
                      release(Key::Key_Up), release(Key::Key_LeftShift), release(Key::Key_LeftCtrl)};
        QTest::newRow("an extra key pressed while complete passes; its release completes again silently")
            << ctrlUp
            << Script{press(Key::Key_LeftCtrl), press(Key::Key_Up, true, "p"), press(Key::Key_X),
                      release(Key::Key_X), release(Key::Key_Up, true, "r"), release(Key::Key_LeftCtrl)};
        QTest::newRow("pressed again after a release")
            << ctrlUp
            << Script{press(Key::Key_LeftCtrl), press(Key::Key_Up, true, "p"), release(Key::Key_Up, true, "r"),
                      press(Key::Key_Up, true, "p"), release(Key::Key_LeftCtrl, false, "r"),
                      release(Key::Key_Up, true)};
        QTest::newRow("an empty key set never fires nor keeps")
            << QList<Key>{}
            << Script{press(Key::Key_LeftCtrl), press(Key::Key_Up), release(Key::Key_Up),
                      release(Key::Key_LeftCtrl)};
    }

    void matching()
    {
        QFETCH(QList<Key>, keys);
        QFETCH(Script, script);
        GlobalHotkeyListener listener(keys, true);
        QSignalSpy pressed(&listener, &GlobalHotkeyListener::pressed);
        QSignalSpy released(&listener, &GlobalHotkeyListener::released);

        for (int i = 0; i < script.size(); ++i) {
            const Step& step = script.at(i);
            const int pressedBefore = pressed.count();
            const int releasedBefore = released.count();
            const bool kept = step.press ? listener.onKeyPressed(step.key) : listener.onKeyReleased(step.key);
            QString emitted;
            if (pressed.count() > pressedBefore)
                emitted += QLatin1Char('p');
            if (released.count() > releasedBefore)
                emitted += QLatin1Char('r');
            const QByteArray where = QByteArray::number(i) + (step.press ? " press " : " release ")
                + DeviceKeys::keyName(step.key).toLatin1();
            QVERIFY2(kept == step.kept, where.constData());
            QVERIFY2(emitted == step.emitted, (where + " emitted " + emitted.toLatin1()).constData());
        }
    }

    void withoutSuppressNothingIsKept()
    {
        GlobalHotkeyListener listener({Key::Key_LeftCtrl, Key::Key_Up}, false);
        QSignalSpy released(&listener, &GlobalHotkeyListener::released);
        QVERIFY(!listener.onKeyPressed(Key::Key_LeftCtrl));
        QVERIFY(!listener.onKeyPressed(Key::Key_Up));
        QVERIFY(!listener.onKeyReleased(Key::Key_Up));
        QCOMPARE(released.count(), 1);
    }

    // Keys held when the set changes stay held: a new set they complete fires
    // at the next press.
    void setKeysKeepsHeldKeys()
    {
        GlobalHotkeyListener listener({}, true);
        QSignalSpy pressed(&listener, &GlobalHotkeyListener::pressed);
        listener.setKeys({Key::Key_LeftAlt, Key::Key_F5, Key::Key_LeftAlt});
        QCOMPARE(listener.keys(), GlobalHotkeyListener::KeySet({Key::Key_LeftAlt, Key::Key_F5}));
        QVERIFY(!listener.onKeyPressed(Key::Key_LeftAlt));
        listener.setKeys({Key::Key_LeftAlt, Key::Key_F6});
        QVERIFY(listener.onKeyPressed(Key::Key_F6));
        QCOMPARE(pressed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_GlobalHotkeyListener)
#include "tst_GlobalHotkeyListener.moc"
