#include "platform/mouse/XcbMouseButtonsSource.h"

#include "desktop/XvfbServer.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

using Platform::XcbMouseButtonsSource;

namespace {

// The test's own client, writing the pointer mapping as a desktop's mouse settings do.
class MappingWriter
{
public:
    explicit MappingWriter(const QByteArray& display) : m_connection(xcb_connect(display.constData(), nullptr)) {}
    ~MappingWriter() { xcb_disconnect(m_connection); }

    bool isConnected() const { return !xcb_connection_has_error(m_connection); }

    std::vector<uint8_t> mapping() const
    {
        xcb_get_pointer_mapping_reply_t* reply =
            xcb_get_pointer_mapping_reply(m_connection, xcb_get_pointer_mapping(m_connection), nullptr);
        if (!reply)
            return {};
        const uint8_t* map = xcb_get_pointer_mapping_map(reply);
        std::vector<uint8_t> result(map, map + xcb_get_pointer_mapping_map_length(reply));
        std::free(reply);
        return result;
    }

    // The first three buttons as given, the rest unchanged.
    bool setFirstThree(uint8_t first, uint8_t second, uint8_t third)
    {
        std::vector<uint8_t> map = mapping();
        if (map.size() < 3)
            return false;
        map[0] = first;
        map[1] = second;
        map[2] = third;
        xcb_set_pointer_mapping_reply_t* reply = xcb_set_pointer_mapping_reply(
            m_connection, xcb_set_pointer_mapping(m_connection, uint8_t(map.size()), map.data()), nullptr);
        const bool done = reply && reply->status == XCB_MAPPING_STATUS_SUCCESS;
        std::free(reply);
        return done;
    }

private:
    xcb_connection_t* m_connection;
};

} // namespace

class tst_XcbMouseButtonsSource : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::XvfbServer> m_server;

    void requireServer()
    {
        if (!m_server)
            m_server = std::make_unique<TestSupport::XvfbServer>();
        if (!m_server->isRunning())
            QFAIL(qPrintable(m_server->error()));
    }

private slots:
    void cleanupTestCase() { m_server.reset(); }

    void inertWithoutDisplay()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        {
            Log::LogCapture capture;
            XcbMouseButtonsSource source;
            QVERIFY(!source.isConnected());
            QVERIFY(!source.primaryIsRight());
            QCOMPARE(capture.count(QStringLiteral("the left mouse button is taken as the primary one")), 1);
        }
        {
            Log::LogCapture capture;
            XcbMouseButtonsSource source(":4095");
            QVERIFY(!source.isConnected());
            QVERIFY(!source.primaryIsRight());
            QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Cannot connect to the X display :4095:")));
        }
        if (!saved.isNull())
            qputenv("DISPLAY", saved);
    }

    void mappingDecides_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("third");
        QTest::addColumn<bool>("rightIsPrimary");

        QTest::newRow("right-handed") << 1 << 2 << 3 << false;
        QTest::newRow("left-handed") << 3 << 2 << 1 << true;
        QTest::newRow("right button primary, left middle") << 2 << 3 << 1 << true;
        QTest::newRow("middle primary") << 3 << 1 << 2 << false;
        QTest::newRow("right button disabled") << 1 << 2 << 0 << false;
    }

    void mappingDecides()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, third);
        QFETCH(bool, rightIsPrimary);

        requireServer();
        MappingWriter writer(m_server->display());
        QVERIFY(writer.isConnected());
        QVERIFY(writer.setFirstThree(uint8_t(first), uint8_t(second), uint8_t(third)));
        XcbMouseButtonsSource source(m_server->display());
        QVERIFY(source.isConnected());
        QCOMPARE(source.primaryIsRight(), rightIsPrimary);
        QVERIFY(writer.setFirstThree(1, 2, 3));
    }

    void swappingNotifies()
    {
        requireServer();
        XcbMouseButtonsSource source(m_server->display());
        QSignalSpy changed(&source, &Platform::MouseButtonsSource::buttonsChanged);
        QVERIFY(!source.primaryIsRight());

        MappingWriter writer(m_server->display());
        QVERIFY(writer.setFirstThree(3, 2, 1));
        QVERIFY(changed.wait(5000));
        QVERIFY(source.primaryIsRight());

        QVERIFY(writer.setFirstThree(1, 2, 3));
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 5000);
        QVERIFY(!source.primaryIsRight());
    }

    // A notice that arrives while the source waits for a reply is still delivered.
    void noticeQueuedDuringAReadIsDelivered()
    {
        requireServer();
        XcbMouseButtonsSource source(m_server->display());
        QSignalSpy changed(&source, &Platform::MouseButtonsSource::buttonsChanged);
        MappingWriter writer(m_server->display());
        QVERIFY(writer.setFirstThree(3, 2, 1));
        QVERIFY(source.primaryIsRight()); // reads the reply, and the event with it
        QVERIFY(changed.wait(5000));
        QVERIFY(writer.setFirstThree(1, 2, 3));
    }
};

QTEST_GUILESS_MAIN(tst_XcbMouseButtonsSource)
#include "tst_XcbMouseButtonsSource.moc"
