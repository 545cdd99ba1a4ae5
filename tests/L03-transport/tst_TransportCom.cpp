#include "L03-transport/TransportCom.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"
#include "platform/serial/SerialPortOpener.h"
#include "serial/PtyPair.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <sys/resource.h>


using Log::Severity;

namespace {

ComId portAt(const QString& location)
{
    return ComId{location, 0x1915, 0x521F, 0x0100};
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class tst_TransportCom : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::PtyPair> m_peer;

private slots:
    void init()
    {
        m_peer = std::make_unique<TestSupport::PtyPair>();
        QVERIFY(m_peer->isOpen());
    }

    void cleanup()
    {
        Serial::setLocationResolver({});
        m_peer.reset();
    }

    void sendsEachPacketAsOneFrame()
    {
        Log::LogCapture capture;
        TransportCom transport(portAt(m_peer->slavePath()), false);
        // A pseudo-terminal has no DTR line: said at most once per run, as a detail.
        QVERIFY(capture.count("Failed to set data terminal ready") <= 1);
        QVERIFY(!capture.contains(Severity::Error, "data terminal"));
        QVERIFY(transport.isValid());
        QCOMPARE(transport.maxPacketSize(), -1);
        transport.write(QByteArray::fromHex("01c0db02"));
        QCOMPARE(m_peer->receive(7), QByteArray::fromHex("01dbdcdbdd02c0"));
        transport.write(QByteArray());
        QCOMPARE(m_peer->receive(1), QByteArray::fromHex("c0"));
    }

    void sendsALongPacketWhole()
    {
        TransportCom transport(portAt(m_peer->slavePath()), false);
        QByteArray data(3000, '\x5a');
        data[10] = char(0xC0);
        transport.write(data);
        const QByteArray sent = m_peer->receive(3002);
        QCOMPARE(sent.size(), 3002);
        QCOMPARE(sent.right(1), QByteArray::fromHex("c0"));
    }

    void receivesFramesHoweverTheyAreCut()
    {
        TransportCom transport(portAt(m_peer->slavePath()), false);
        QSignalSpy spy(&transport, &ITransport::newData);

        m_peer->send(QByteArray::fromHex("01dbdc02c0"));
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("01c002"));

        m_peer->send(QByteArray::fromHex("0a0bdb")); // the frame goes on in the next read
        QTest::qWait(30);
        QCOMPARE(spy.size(), 1);
        m_peer->send(QByteArray::fromHex("dd0cc0"));
        QTRY_COMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toByteArray(), QByteArray::fromHex("0a0bdb0c"));

        m_peer->send(QByteArray::fromHex("11c02222c0"));
        QTRY_COMPARE(spy.size(), 4);
        QCOMPARE(spy.at(2).at(0).toByteArray(), QByteArray::fromHex("11"));
        QCOMPARE(spy.at(3).at(0).toByteArray(), QByteArray::fromHex("2222"));
    }

    void aBadEscapeCostsOnlyItsFrame()
    {
        Log::LogCapture capture;
        TransportCom transport(portAt(m_peer->slavePath()), false);
        QSignalSpy spy(&transport, &ITransport::newData);
        m_peer->send(QByteArray::fromHex("01db05c03344c0"));
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("3344"));
        QVERIFY(capture.contains(Severity::Error, "SLIP invalid packet"));
        QVERIFY(transport.isValid());
    }

    void opensTheLocationThatTheSeamResolves()
    {
        const QString ptyPath = m_peer->slavePath();
        Serial::setLocationResolver([ptyPath](const QString& location) {
            return location == QLatin1String("ttyZEL0") ? ptyPath : Serial::devicePathOf(location);
        });
        TransportCom transport(portAt(QStringLiteral("ttyZEL0")), false);
        transport.write("\x42");
        QCOMPARE(m_peer->receive(2), QByteArray::fromHex("42c0"));
    }

    void aVanishedPortInvalidatesOnceAndQuietly()
    {
        Log::LogCapture capture;
        TransportCom transport(portAt(m_peer->slavePath()), false);
        QSignalSpy invalidated(&transport, &IInvalidatable::invalidated);
        m_peer->closePeer();
        QTRY_COMPARE(invalidated.size(), 1);

        // A hung-up port keeps reporting; neither the log nor the CPU may notice.
        const double cpuBefore = cpuSeconds();
        QTest::qWait(200);
        const double cpuUsed = cpuSeconds() - cpuBefore;
        QCOMPARE(capture.count("Port error"), 1);
        QVERIFY(capture.contains(Severity::Error, "Port error SerialPortError("));
        QVERIFY2(cpuUsed < 0.1, qPrintable(QString::number(cpuUsed)));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x01"); }), QStringLiteral("Device is invalid"));
    }

    void aPortThatDoesNotOpenIsLogged()
    {
        Log::LogCapture capture;
        TransportCom transport(portAt(QStringLiteral("/dev/zel-no-such-port")), false);
        QVERIFY(capture.contains(Severity::Error, "Failed to open device \"/dev/zel-no-such-port\""));
        QVERIFY(capture.contains(Severity::Error, "Failed to set data terminal ready"));
        QCOMPARE(TestSupport::runtimeErrorOf([&] { transport.write("\x01"); }), QStringLiteral("Write failed"));
        QTRY_VERIFY(!transport.isValid()); // from the event loop, not under the caller of the write
    }
};

QTEST_GUILESS_MAIN(tst_TransportCom)
#include "tst_TransportCom.moc"
