#include "Settings/MouseSettings.h"

#include "desktop/FakeMouseButtonsSource.h"
#include "desktop/XvfbServer.h"
#include "kits/log/LogPipeline.h"
#include "platform/mouse/XcbMouseButtonsSource.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

using Button = MouseSettings::SystemPrimaryMouseButton;
using TestSupport::FakeMouseButtonsSource;

namespace {

// Swaps the first and third buttons of the X server's pointer mapping, as a
// desktop's left-handed switch does.
bool swapButtons(const QByteArray& display, bool leftHanded)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    bool done = false;
    if (auto* current = xcb_get_pointer_mapping_reply(connection, xcb_get_pointer_mapping(connection), nullptr)) {
        std::vector<uint8_t> map(xcb_get_pointer_mapping_map(current),
                                 xcb_get_pointer_mapping_map(current) + xcb_get_pointer_mapping_map_length(current));
        std::free(current);
        if (map.size() >= 3) {
            map[0] = leftHanded ? 3 : 1;
            map[2] = leftHanded ? 1 : 3;
            auto* reply = xcb_set_pointer_mapping_reply(
                connection, xcb_set_pointer_mapping(connection, uint8_t(map.size()), map.data()), nullptr);
            done = reply && reply->status == XCB_MAPPING_STATUS_SUCCESS;
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return done;
}

} // namespace

class tst_MouseSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<Button>(); }

    void readAtEveryCall()
    {
        auto source = std::make_unique<FakeMouseButtonsSource>();
        FakeMouseButtonsSource* fake = source.get();
        Log::LogCapture capture;
        MouseSettings mouse(std::move(source));
        QCOMPARE(mouse.primaryMouseButton(), MouseSettings::Left);
        fake->swapped = true;
        QCOMPARE(mouse.property("primaryMouseButton").value<Button>(), MouseSettings::Right);
        QCOMPARE(fake->reads, 2);
        int records = 0;
        for (const Log::Entry& entry : capture.entries())
            records += entry.function == QLatin1String("primaryMouseButton") && entry.message.isEmpty();
        QCOMPARE(records, 2);
    }

    void swapsAreSignalledWithTheNewButton()
    {
        auto source = std::make_unique<FakeMouseButtonsSource>();
        FakeMouseButtonsSource* fake = source.get();
        MouseSettings mouse(std::move(source));
        QSignalSpy changed(&mouse, &MouseSettings::primaryMouseButtonChanged);
        fake->setSwapped(true);
        fake->setSwapped(false);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).value<Button>(), MouseSettings::Right);
        QCOMPARE(changed.at(1).at(0).value<Button>(), MouseSettings::Left);
    }

    // The system's own source on a real X server.
    void swappingOnTheXServer()
    {
        TestSupport::XvfbServer server;
        QVERIFY2(server.isRunning(), qPrintable(server.error()));
        MouseSettings mouse(std::make_unique<Platform::XcbMouseButtonsSource>(server.display()));
        QSignalSpy changed(&mouse, &MouseSettings::primaryMouseButtonChanged);
        QCOMPARE(mouse.primaryMouseButton(), MouseSettings::Left);

        QVERIFY(swapButtons(server.display(), true));
        QVERIFY(changed.wait(5000));
        QCOMPARE(changed.takeFirst().at(0).value<Button>(), MouseSettings::Right);

        QVERIFY(swapButtons(server.display(), false));
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 5000);
        QCOMPARE(changed.takeFirst().at(0).value<Button>(), MouseSettings::Left);
    }
};

QTEST_GUILESS_MAIN(tst_MouseSettings)
#include "tst_MouseSettings.moc"
