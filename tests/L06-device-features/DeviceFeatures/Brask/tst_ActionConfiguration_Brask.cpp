// The gaming-brand mouse's button actions against the emulated mouse: the
// initialisation that empties and refills the action table and macro slots, the
// entry and macro bytes, slot bookkeeping, what the mouse cannot hold, refusals,
// the write gate and the cable-only rule of the wireless mouse.

#include "BraskActionsRig.h"

#include "L06-device-features/DeviceFeatures/Macros/BraskActionFormat.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using namespace BraskActions;
using Log::Severity;
using Type = ActionParameters::Type;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const QByteArray kEmptyEntry = hex("FFFFFF");
const QByteArray kEmptyMacro(5, '\0');

// What one initialisation sends before the stored actions: every button emptied, then slots 0..6.
QList<QByteArray> clearingRequests()
{
    QList<QByteArray> requests;
    for (int k = 1; k <= BraskMouseRig::kButtons; ++k)
        requests << hex("A048") + char(k) + kEmptyEntry;
    for (int s = 0; s < ActionConfiguration_Brask::kClearedMacroSlots; ++s)
        requests << hex("A04A") + char(s) + hex("0005") + kEmptyMacro;
    return requests;
}

// Requests of the actions commands, each cut like the expected one in its place.
QList<QByteArray> sentSince(const ActionsRig& rig, const QList<QByteArray>& expected, int first)
{
    QList<QByteArray> all;
    for (const QByteArray& report : rig.rig.device.outputReports()) {
        const quint8 command = report.size() > 1 ? quint8(report.at(1)) : 0;
        if (command == 0x48 || command == 0x4A)
            all << report;
    }
    all = all.mid(first);
    for (int i = 0; i < all.size() && i < expected.size(); ++i)
        all[i] = all.at(i).left(expected.at(i).size());
    return all;
}

int actionRequests(const ActionsRig& rig)
{
    return rig.requests(0x48).size() + rig.requests(0x4A).size();
}

} // namespace

class tst_ActionConfiguration_Brask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BraskDeviceMode::registerMetaTypes(); }

    void namesAndConstruction()
    {
        ActionsRig rig;
        QCOMPARE(rig.actions->names(), (QStringList{"IActionConfiguration", "ActionConfiguration_Brask"}));
        QCOMPARE(rig.actions->settingsCategory(), Settings::Category::Actions);
        QVERIFY(!rig.actions->settings());
        QVERIFY(rig.actions->layers().isEmpty());
        QVERIFY_EXCEPTION_THROWN(ActionConfiguration_Brask({}, QJsonValue(), {rig.rig.queue}), std::bad_any_cast);
    }

    // Six buttons and nothing stored: the table and slots 0..6 emptied, nothing else.
    void initialisationEmptiesTableAndSlots()
    {
        ActionsRig rig;
        Log::LogCapture capture;
        rig.ready();
        const QList<QByteArray> expected = clearingRequests();
        QCOMPARE(sentSince(rig, expected, 0), expected);
        QVERIFY(capture.contains(Severity::Debug, "Loaded settings successfully overwritten on the device"));
        for (int k = 1; k <= BraskMouseRig::kButtons; ++k)
            QCOMPARE(rig.mouse.actionEntry(0, k), kEmptyEntry);
        QCOMPARE(rig.mouse.macroSlots(0).size(), ActionConfiguration_Brask::kClearedMacroSlots);
    }

    // The entry of each action kind, written at initialisation after the clearing.
    void entryBytes_data()
    {
        QTest::addColumn<ActionData>("action");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("Key_A on key index 4") << mapAction(Key::MouseBackButton, 4, Key::Key_A) << hex("A0480400 0400");
        QTest::newRow("right button") << mapAction(Key::MouseBackButton, 4, Key::MouseRightButton)
                                      << hex("A04804 040200");
        QTest::newRow("modifier") << mapAction(Key::MouseBackButton, 4, Key::Key_LeftShift) << hex("A04804 010200");
        ActionData media = bound("Volume", Type::Media, Key::MouseForwardButton, 5);
        media.setMediaKey(DeviceKeys::MediaKey::VolumeIncrease);
        QTest::newRow("VolumeIncrease") << media << hex("A04805 02E900");
        ActionData text = bound("Text", Type::Text, Key::MouseMiddleButton, 3);
        text.setAssignedText("hello");
        QTest::newRow("text") << text << hex("A04803 060300");
    }

    void entryBytes()
    {
        QFETCH(ActionData, action);
        QFETCH(QByteArray, request);
        ActionsRig rig;
        rig.store(ActionsSettings{{action}, {}});
        rig.ready();
        const int cleared = clearingRequests().size();
        QCOMPARE(sentSince(rig, {request}, cleared), QList<QByteArray>{request});
        QCOMPARE(rig.mouse.actionEntry(0, action.keyIndex), request.mid(3));
    }

    // Two events on slot 0, and twelve that go as two pieces; the mouse reassembles both.
    void macroBytes()
    {
        ActionsRig rig;
        const KeySequence two{KeySequenceEvent{30, ActionParameters::KeyPress, Key::Key_A},
                              KeySequenceEvent{0, ActionParameters::KeyRelease, Key::Key_A}};
        const ActionData first = macroAction("Two", Key::MouseBackButton, 4, two, -1, 0);
        const ActionData second = macroAction("Twelve", Key::MouseForwardButton, 5, tapsOfA(12), -1, 1);
        rig.store(ActionsSettings{{first, second}, {two, tapsOfA(12)}});
        rig.ready();

        const QList<QByteArray> expected{hex("A04804 100077"), hex("A04A00 000A 0084000000 0004001E00"),
                                         hex("A04805 100177"), hex("A04A01 003C"), hex("A04A01 373C")};
        const QList<QByteArray> sent = sentSince(rig, expected, clearingRequests().size());
        QCOMPARE(sent, expected);
        QCOMPARE(rig.requests(0x4A).at(ActionConfiguration_Brask::kClearedMacroSlots + 1).mid(5).size() >= 55, true);
        QCOMPARE(rig.mouse.macroSlot(0, 0), hex("0084000000 0004001E00"));
        const QByteArray twelve = rig.mouse.macroSlot(0, 1);
        QCOMPARE(twelve.size(), 60);
        QCOMPARE(twelve.left(10), hex("0084000000 0004000A00"));
        QCOMPARE(rig.actions->current().actionList.at(1).deviceMacroIndex(), 1);
    }

    // Each event kind and the waits: the previous event's delay, clamped to 16 bits.
    void macroEvents()
    {
        const KeySequence events{KeySequenceEvent{70000, ActionParameters::ModifierKeyPress, Key::Key_LeftCtrl},
                                 KeySequenceEvent{-5, ActionParameters::MousePress, Key::MouseRightButton},
                                 KeySequenceEvent{1, ActionParameters::MouseRelease, Key::MouseRightButton},
                                 KeySequenceEvent{2, ActionParameters::KeyPress, Key::Key_VolumeIncrease},
                                 KeySequenceEvent{0, ActionParameters::ModifierKeyRelease, Key::Key_LeftCtrl}};
        const QByteArray image = BraskActionFormat::macroImage(events);
        QCOMPARE(image.size(), 250);
        QCOMPARE(image.left(25), hex("0101800000 040200FFFF 0400000000 02E9800100 0101000200"));
        QCOMPARE(image.mid(25), QByteArray(225, '\0'));
    }

    // Slot 1 is the lowest free one when 0 and 2 are taken.
    void newMacroGetsTheLowestFreeSlot()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{macroAction("A", Key::MouseLeftButton, 1, tapsOfA(2), 0, 0),
                                   macroAction("B", Key::MouseRightButton, 2, tapsOfA(2), 2, 1),
                                   macroAction("C", Key::MouseMiddleButton, 3, tapsOfA(2), -1, 2)},
                                  {tapsOfA(2), tapsOfA(2), tapsOfA(2)}});
        rig.ready();
        QCOMPARE(rig.actions->current().actionList.at(2).deviceMacroIndex(), 1);
        QCOMPARE(rig.mouse.actionEntry(0, 3), hex("100177"));
        QCOMPARE(rig.stored().actionList.at(2).deviceMacroIndex(), 1);
        QCOMPARE(rig.actions->freeDeviceMacroIndex(), 3);
    }

    // Removing a completed macro empties its button and slot and closes the gap in the macro list.
    void removingAMacroEmptiesButtonAndSlot()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{macroAction("First", Key::MouseLeftButton, 1, tapsOfA(2), 0, 0),
                                   macroAction("Gone", Key::MouseMiddleButton, 3, tapsOfA(4), 1, 1),
                                   macroAction("Last", Key::MouseRightButton, 2, tapsOfA(2), 2, 2)},
                                  {tapsOfA(2), tapsOfA(4), tapsOfA(2)}});
        rig.ready();
        QCOMPARE(rig.mouse.macroSlot(0, 1).size(), 20);
        const int before = actionRequests(rig);

        rig.actions->removeAction(1);
        const QList<QByteArray> expected{hex("A04803 FFFFFF"), hex("A04A01 0005 0000000000")};
        QTRY_COMPARE(actionRequests(rig), before + 2);
        QCOMPARE(sentSince(rig, expected, before), expected);
        QTRY_COMPARE(rig.mouse.actionEntry(0, 3), kEmptyEntry);
        QCOMPARE(rig.mouse.macroSlot(0, 1), kEmptyMacro);
        const ActionsSettings stored = rig.stored();
        QCOMPARE(stored.macroList.size(), 2);
        QCOMPARE(stored.actionList.size(), 2);
        QCOMPARE(stored.actionList.at(0).macroIndex(), 0);
        QCOMPARE(stored.actionList.at(1).macroIndex(), 1);

        // A macro index outside the list leaves the list and the others alone.
        rig.actions->addAction(mapAction(Key::MouseBackButton, 4, Key::Key_B));
        ActionsSettings now = rig.actions->current();
        QCOMPARE(now.actionList.last().macroIndex(), 2);
        QCOMPARE(now.macroList.size(), 3);
    }

    void macroLimits()
    {
        ActionsRig rig;
        QList<ActionData> list;
        for (int i = 0; i < 7; ++i)
            list << macroAction(QString::number(i), Key::Key_Unknown, -1, {}, -1, i);
        list << macroAction("Twenty", Key::MouseLeftButton, 1, tapsOfA(20), -1, 7);
        rig.store(ActionsSettings{list.mid(0, 7), {}});
        rig.ready();
        QVERIFY(rig.actions->macrosAvailable());
        QCOMPARE(rig.actions->macroCommandsAvailable(-1), 50);
        QCOMPARE(rig.actions->macroCommandsAvailable(99), 50);

        rig.store(ActionsSettings{list, {}});
        rig.actions->initialize();
        QTRY_COMPARE(rig.actions->size(), 8);
        QVERIFY(!rig.actions->macrosAvailable());
        QCOMPARE(rig.actions->macroCommandsAvailable(7), 30);
    }

    // What the mouse cannot hold is skipped with a Warning naming the action; slot 0xFF is never sent.
    void unsendableActionsAreSkipped()
    {
        ActionsRig rig;
        QList<ActionData> list{mapAction(Key::MouseLeftButton, 1, Key::Key_KnobLeft),
                               macroAction("Long", Key::MouseRightButton, 2, tapsOfA(51), -1, 0)};
        // Every slot below the six buttons taken: the seventh macro finds none.
        for (int slot = 0; slot < BraskMouseRig::kButtons; ++slot)
            list << macroAction(QString("Slot %1").arg(slot), Key::MouseMiddleButton, 3, tapsOfA(2), slot, slot + 1);
        list << macroAction("Homeless", Key::MouseBackButton, 4, tapsOfA(2), -1, 7);
        rig.store(ActionsSettings{list, {}});
        Log::LogCapture capture;
        rig.ready();
        QVERIFY(capture.contains(Severity::Warning, "Action Map maps to a key the mouse cannot send: not written"));
        QVERIFY(capture.contains(Severity::Warning, "Action Long has 51 macro events"));
        QVERIFY(capture.contains(Severity::Warning, "Action Homeless finds no free macro slot"));
        QCOMPARE(rig.mouse.actionEntry(0, 1), kEmptyEntry);
        QCOMPARE(rig.mouse.actionEntry(0, 2), kEmptyEntry);
        QCOMPARE(rig.mouse.actionEntry(0, 4), kEmptyEntry);
        for (const QByteArray& request : rig.requests(0x4A))
            QVERIFY(quint8(request.at(2)) != 0xFF);
    }

    // A request the mouse never answers: a Warning naming the command, and the batch stays true.
    void refusedRequestKeepsTheBatch()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
        rig.mouse.setRefused(0x4A, true);
        Log::LogCapture capture;
        rig.ready();
        QVERIFY(capture.contains(Severity::Warning, "The mouse refused command 0x4A"));
        QVERIFY(capture.contains("ActionConfiguration_Brask::setData"));
        QVERIFY(!capture.contains("Failed to write settings on the device"));
        // The one more pass that follows what the mouse did not answer empties the button again first.
        QTRY_COMPARE(rig.requests(0x4A).size(), 2 * ActionConfiguration_Brask::kClearedMacroSlots);
        QTRY_COMPARE(rig.mouse.actionEntry(0, 4), hex("000400"));

        rig.mouse.setRefused(0x48, true);
        capture.clear();
        QCOMPARE(TestSupport::outcomeOf(rig.actions->write(rig.actions->current().actionList)),
                 std::optional<bool>(true));
        QVERIFY(capture.contains(Severity::Warning, "The mouse refused command 0x48 for 4"));
    }

    // An edit whose request the mouse never answered: the button would keep its
    // old action while the program shows and stores the new one. Everything is
    // written again (simulation seed 20008 with the B7).
    void editNotAnsweredIsWrittenAgain()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
        rig.ready();
        rig.rig.device.injectFault(FakeHid::Fault::LoseRequest, 1, [](const QByteArray& report) {
            return report.size() >= 6 && quint8(report.at(1)) == 0x48 && report.mid(3, 3) == hex("000500");
        });
        ActionData changed = rig.actions->at(0);
        changed.setMappedKey(Key::Key_B);
        QVERIFY(rig.actions->editAction(0, changed));
        QTRY_COMPARE(rig.mouse.actionEntry(0, 4), hex("000500"));
    }

    // An initialisation with a request the mouse never answered writes
    // everything once more; a mouse that refuses a command costs that one more
    // pass, never a loop.
    void initialisationNotAnsweredIsWrittenOnceMore()
    {
        {
            ActionsRig rig;
            rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
            // Emptying button 2 is lost on the way: it would keep what it held.
            rig.rig.device.injectFault(FakeHid::Fault::LoseRequest, 1, [](const QByteArray& report) {
                return report.size() >= 3 && quint8(report.at(1)) == 0x48 && quint8(report.at(2)) == 2;
            });
            rig.ready();
            // The one more pass has emptied the slots (after the buttons) when its action goes out.
            QTRY_COMPARE(rig.requests(0x4A).size(), 2 * ActionConfiguration_Brask::kClearedMacroSlots);
            QTRY_COMPARE(rig.mouse.actionEntry(0, 4), hex("000400"));
            QCOMPARE(rig.mouse.actionEntry(0, 2), kEmptyEntry);
        }
        ActionsRig rig;
        rig.mouse.setRefused(0x4A, true);
        rig.ready();
        // The pass, and the one more, each empty the seven slots.
        QTRY_COMPARE(rig.requests(0x4A).size(), 2 * ActionConfiguration_Brask::kClearedMacroSlots);
        TestSupport::spinFor(600);
        QCOMPARE(rig.requests(0x4A).size(), 2 * ActionConfiguration_Brask::kClearedMacroSlots);
    }

    void editing()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
        rig.ready();
        int before = actionRequests(rig);
        // The same action: false, nothing sent.
        QVERIFY(!rig.actions->editAction(0, rig.actions->at(0)));
        TestSupport::spinFor(50);
        QCOMPARE(actionRequests(rig), before);

        ActionData changed = rig.actions->at(0);
        changed.setMappedKey(Key::Key_B);
        QVERIFY(rig.actions->editAction(0, changed));
        QTRY_COMPARE(rig.mouse.actionEntry(0, 4), hex("000500"));
        QCOMPARE(rig.stored().actionList.at(0).mappedKey(), Key::Key_B);

        // A fresh action is not completed: nothing of it is on the mouse to
        // clear, which is no fault to warn of; the new one is written.
        Log::LogCapture capture;
        rig.actions->addAction(rig.actions->newAction().value<ActionData>());
        QCOMPARE(rig.actions->size(), 2);
        ActionData assigned = rig.actions->at(1);
        assigned.boundKey = Key::MouseForwardButton;
        assigned.keyIndex = 5;
        assigned.setMappedKey(Key::Key_C);
        QVERIFY(rig.actions->editAction(1, assigned));
        QVERIFY(!capture.contains(Severity::Warning, "is not completed"));
        QTRY_COMPARE(rig.mouse.actionEntry(0, 5), hex("000600"));
    }

    // Writing off refuses every write; on again, the stored actions go out once more.
    void writeGate()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
        rig.ready();
        rig.actions->setWriteEnabled(false);
        const int before = rig.requests(0x48).size();
        QCOMPARE(rig.actions->write(rig.actions->current().actionList).result(), false);
        rig.actions->setWriteEnabled(true);
        QTRY_COMPARE(rig.requests(0x48).size(), before + 1);
        QCOMPARE(rig.sent(0x48, {hex("A04804000400")}, before), QList<QByteArray>{hex("A04804000400")});
    }

    // A profile switch, hardware or software, empties the table and writes everything again.
    void profileSwitchRewrites()
    {
        ActionsRig rig;
        rig.store(ActionsSettings{{mapAction(Key::MouseBackButton, 4, Key::Key_A)}, {}});
        rig.ready();
        rig.switchHwProfile(2);
        QTRY_COMPARE(rig.mouse.actionEntry(2, 4), hex("000400"));
        QCOMPARE(rig.mouse.actionEntry(2, 1), kEmptyEntry);
    }

    // The wireless mouse takes its actions only on its cable.
    void wirelessMouseWaitsForUsb()
    {
        ActionsRig rig(true);
        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        rig.start();
        QTRY_COMPARE(rig.mode->currentMode(), BraskDeviceMode::DeviceMode::Wifi);
        TestSupport::spinFor(100);
        QVERIFY(!rig.actions->available());
        QCOMPARE(actionRequests(rig), 0);
        rig.mouse.setMode(Emu::BraskMouseFirmware::kUsb);
        QTRY_VERIFY(rig.actions->available());
        QCOMPARE(actionRequests(rig), clearingRequests().size());
    }
};

QTEST_GUILESS_MAIN(tst_ActionConfiguration_Brask)
#include "tst_ActionConfiguration_Brask.moc"
