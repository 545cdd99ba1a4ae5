// A text action of the gaming-brand mouse end to end: the mouse built from its
// own catalogue entry carries a Text action on its middle button; the mouse
// reports the button with a 'Q' notification, the event monitor confirms it,
// and the action feature types the text into a focused field on the test's own
// X server.

#include "BraskMouseCatalogue.h"
#include "Brask/BraskMouseFirmware.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"
#include "desktop/TypingDesktop.h"

#include <QTest>

using namespace BraskMouseCatalogue;

class tst_BraskTextActionEndToEnd : public QObject
{
    Q_OBJECT

private:
    TypingDesktop m_desktop;

private slots:
    void initTestCase()
    {
        if (const QString why = m_desktop.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void middleButtonTypesItsText()
    {
        ProgramRig rig({{QStringLiteral("B7"), catalogueOf(entryOf(QStringLiteral("B7")))}});
        Emu::BraskDevice device(rig.hid, "/dev/hidraw-b7", interfaceOptions(kMousePid, QStringLiteral("b7")));
        Emu::BraskMouseFirmware mouse(device);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));

        const auto actions = std::dynamic_pointer_cast<ActionConfiguration_Brask>(
            rig.list->deviceAt(0)->getFeature(QStringLiteral("ActionConfiguration_Brask")));
        const auto monitor = rig.list->deviceAt(0)->getFeature(QStringLiteral("IEventsMonitor"));
        QVERIFY(actions && monitor);
        QVERIFY(QTest::qWaitFor([&] { return actions->available() && monitor->available(); }, 5000));

        actions->addAction(actions->newAction().value<ActionData>());
        ActionData text = actions->at(0);
        text.type = ActionParameters::Text;
        text.boundKey = DeviceKeys::Key::MouseMiddleButton;
        text.keyIndex = 3;
        text.setAssignedText(QStringLiteral("Mouse says hi"));
        QVERIFY(actions->editAction(0, text));
        QVERIFY(QTest::qWaitFor([&] { return mouse.actionEntry(0, 3) == QByteArray::fromHex("060300"); }, 5000));

        const int confirmations = device.commands().count(0x48);
        device.notify('Q', QByteArray::fromHex("0003"));
        QTRY_COMPARE(m_desktop.text(), QStringLiteral("Mouse says hi"));
        // The mouse got its confirmation [A0][48][01][FB].
        QTRY_COMPARE(device.commands().count(0x48), confirmations + 1);
        QCOMPARE(device.outputReports().last().left(4), QByteArray::fromHex("A04801FB"));
    }
};

QTEST_MAIN(tst_BraskTextActionEndToEnd)
#include "tst_BraskTextActionEndToEnd.moc"
