// The process's input poller when its poll fails: the system's poll() is
// replaced by one that refuses (EINVAL, as the kernel answers when more
// descriptors are watched than the process may hold) once the test says so.
//
// A failed poller stays failed for the rest of the process, so this runs in a
// process of its own.

#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/internal/HidInputPoller.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> g_refusePoll{false};

int refusingPoll(pollfd* descriptors, unsigned long count, int timeoutMs)
{
    if (g_refusePoll) {
        errno = EINVAL;
        return -1;
    }
    return ::poll(descriptors, nfds_t(count), timeoutMs);
}

} // namespace

class tst_HidInputPollerFailure : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { HidInputPoller::setPollFunction(&refusingPoll); }

    // The transports it read for are invalidated (their devices are built anew),
    // and a transport opened afterwards reads with a thread of its own.
    void aFailedPollRebuildsItsTransportsAndLeavesNewOnesToTheirOwnReaders()
    {
        FakeHid::FakeHidBackend fake;
        const auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw0", 0x3151, 0x4002, 1, 0xFF00, 0x01), "c1");
        auto transport = std::make_unique<TransportUsbHid>(FakeHid::endpointOf(node->info()), false);
        QSignalSpy input(transport.get(), &ITransport::newData);
        QSignalSpy invalidated(transport.get(), &IInvalidatable::invalidated);
        node->pushInput(QByteArray::fromHex("0601"));
        QTRY_COMPARE(input.size(), 1);

        Log::LogCapture log;
        g_refusePoll = true;
        // Wakes the poller: it reads the report, then polls again and is refused.
        node->pushInput(QByteArray::fromHex("0602"));
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(Log::Severity::Error, "Polling the input descriptors failed"), 10000);

        QTRY_COMPARE(invalidated.size(), 1);
        QVERIFY(!transport->isValid());
        transport.reset();

        TransportUsbHid again(FakeHid::endpointOf(node->info()), false);
        QVERIFY(again.isValid());
        QSignalSpy inputAgain(&again, &ITransport::newData);
        node->pushInput(QByteArray::fromHex("0603"));
        QTRY_COMPARE(inputAgain.size(), 1);
        QCOMPARE(inputAgain.at(0).at(0).toByteArray(), QByteArray::fromHex("0603"));
        // Timed reads: the reader of its own reads again and again at rest.
        const int reads = node->readCalls();
        QTRY_VERIFY(node->readCalls() >= reads + 2);
    }
};

QTEST_GUILESS_MAIN(tst_HidInputPollerFailure)
#include "tst_HidInputPollerFailure.moc"
