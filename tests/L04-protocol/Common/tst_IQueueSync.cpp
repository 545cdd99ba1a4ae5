#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Common/IQueueSync.h"
#include "L04-protocol/Common/QueueWorker.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "transport/FakeTransport.h"
#include "transport/RequestOutcome.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <stdexcept>
#include <utility>

using FakeTransports::outcomeOf;
using FakeTransports::FakeTransportSync;
using Log::Severity;
using ProtocolUtilities::WriteError;

namespace {

// The reply echoes the request's first byte; 0xFF first is malformed.
class TestQueue : public IQueueSync
{
public:
    using IQueueSync::IQueueSync;
    ~TestQueue() override { shutdown(); }

    bool mayResend = true; // set before the first request

protected:
    void validateOutputPacket(const RequestContext&) override {}
    bool validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input) override
    {
        return !input.isEmpty() && quint8(input[0]) != 0xFF;
    }
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override
    {
        return input.at(0) == request.data.at(0);
    }
    bool maySendAgain(const RequestContext&) const override { return mayResend; }
};


QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_IQueueSync : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<FakeTransportSync> m_transport;
    std::unique_ptr<TestQueue> m_queue;

    QFuture<IQueue::Result> send(const char* data, int mode = IQueue::Strict)
    {
        return m_queue->writeImpl(hex(data), mode, {}, nullptr);
    }

private slots:
    void init()
    {
        m_transport = std::make_shared<FakeTransportSync>();
        m_queue = std::make_unique<TestQueue>(m_transport);
    }

    void cleanup()
    {
        m_queue.reset();
        m_transport.reset();
    }

    void runsRequestsOneAtATimeInOrderOnTheWorker()
    {
        QSemaphore release;
        QList<QThread*> threads;
        m_transport->setHandler([&](const QByteArray& request) {
            threads.append(QThread::currentThread());
            if (request.at(0) == 0x10)
                release.acquire(); // the device takes its time with the first
            return request + hex("01");
        });
        const auto first = send("10");
        const auto second = send("20");
        QTRY_COMPARE(m_transport->written().size(), 1);
        QTest::qWait(30);
        QCOMPARE(m_transport->written(), QList<QByteArray>{hex("10")}); // the second waits
        release.release();
        QTRY_VERIFY(second.isFinished());
        QCOMPARE(outcomeOf(first), QStringLiteral("ok:1001"));
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:2001"));
        QCOMPARE(threads.size(), 2);
        QVERIFY(threads.at(0) != QThread::currentThread());
        QCOMPARE(threads.at(0), threads.at(1));
    }

    void resultsByReplyAndMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Strict, reply") << int(IQueue::Strict) << hex("1001") << "ok:1001";
        QTest::newRow("Strict, no reply") << int(IQueue::Strict) << QByteArray() << "error:ConfirmationFail";
        QTest::newRow("Strict, reply fails the matcher")
            << int(IQueue::Strict) << hex("2001") << "error:ConfirmationFail";
        QTest::newRow("Strict, malformed reply") << int(IQueue::Strict) << hex("ff") << "error:ConfirmationFail";
        QTest::newRow("Lenient, no reply") << int(IQueue::Lenient) << QByteArray() << "error:ConfirmationFail";
        QTest::newRow("FirstInput, reply") << int(IQueue::FirstInput) << hex("1001") << "ok:1001";
        QTest::newRow("NoReply, no reply") << int(IQueue::NoReply) << QByteArray() << "ok:";
        QTest::newRow("NoReply, reply") << int(IQueue::NoReply) << hex("1001") << "ok:";
        QTest::newRow("FireAndForget, no reply") << int(IQueue::FireAndForget) << QByteArray() << "ok:";
    }

    void resultsByReplyAndMode()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        m_transport->setHandler([reply](const QByteArray&) { return reply; });
        const auto future = send("10", mode);
        QTRY_VERIFY(future.isFinished());
        QCOMPARE(outcomeOf(future), expected);
    }

    void aRequestCancelledBeforeItRanIsSkipped()
    {
        QSemaphore release;
        m_transport->setHandler([&](const QByteArray& request) {
            release.acquire();
            return request;
        });
        const auto first = send("10");
        auto second = send("20");
        second.cancel();
        release.release(2);
        QTRY_VERIFY(first.isFinished());
        QTRY_VERIFY(second.isFinished());
        QTest::qWait(20);
        QCOMPARE(m_transport->written(), QList<QByteArray>{hex("10")});
        QCOMPARE(outcomeOf(second), QStringLiteral("canceled"));
    }

    void aRaisingTransportGivesErrorOnWrite()
    {
        Log::LogCapture capture;
        m_transport->setHandler([](const QByteArray&) -> QByteArray { throw std::runtime_error("Write failed"); });
        const auto future = send("10");
        QTRY_VERIFY(future.isFinished());
        QCOMPARE(outcomeOf(future), QStringLiteral("error:ErrorOnWrite"));
        QVERIFY(capture.contains(Severity::Error, "Exception in processQueue"));

        // After the transport became invalid, every request ends the same way.
        m_transport->setHandler([](const QByteArray& request) { return request; });
        m_transport->invalidate();
        QVERIFY(!m_queue->isValid());
        const auto later = send("20");
        QTRY_VERIFY(later.isFinished());
        QCOMPARE(outcomeOf(later), QStringLiteral("error:ErrorOnWrite"));
    }

    void packetListsReportProgress_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("silentPacket"); // 0: every packet is answered, -1: none is
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<int>>("progress"); // before each packet sent, then at the end
        QTest::newRow("all answered") << int(IQueue::Strict) << 0 << "ok:4001" << QList<int>{0, 25, 50, 75, 100};
        QTest::newRow("third unanswered") << int(IQueue::Strict) << 3 << "error:ConfirmationFail"
                                          << QList<int>{0, 25, 50, 50};
        // Where no reply is expected, silence does not cut the list short.
        QTest::newRow("NoReply, silent device") << int(IQueue::NoReply) << -1 << "ok:"
                                                << QList<int>{0, 25, 50, 75, 100};
        QTest::newRow("FireAndForget, silent device") << int(IQueue::FireAndForget) << -1 << "ok:"
                                                      << QList<int>{0, 25, 50, 75, 100};
    }

    void packetListsReportProgress()
    {
        QFETCH(int, mode);
        QFETCH(int, silentPacket);
        QFETCH(QString, expected);
        QFETCH(QList<int>, progress);
        QSemaphore futureKnown;
        QFuture<IQueue::Result> future;
        QList<int> seen;
        m_transport->setHandler([&](const QByteArray& request) {
            if (seen.isEmpty())
                futureKnown.acquire();
            seen.append(future.progressValue());
            const bool silent = silentPacket < 0 || seen.size() == silentPacket;
            return silent ? QByteArray() : request + hex("01");
        });
        future = m_queue->writeImpl(QVector<QByteArray>{hex("10"), hex("20"), hex("30"), hex("40")}, mode, {},
                                    nullptr);
        futureKnown.release();
        QCOMPARE(future.progressMaximum(), 100);
        QTRY_VERIFY(future.isFinished());
        seen.append(future.progressValue());
        QCOMPARE(outcomeOf(future), expected);
        QCOMPARE(seen, progress);
        QCOMPARE(m_transport->written().size(), progress.size() - 1);
    }

    void destructionCancelsAtOnceAndWaitsForTheCallInHand()
    {
        QSemaphore entered;
        m_transport->setHandler([&](const QByteArray& request) {
            entered.release();
            QThread::msleep(150); // a blocking device call in progress
            return request;
        });
        const auto inHand = send("10");
        const auto queued = send("20");
        entered.acquire();
        QElapsedTimer clock;
        clock.start();
        m_queue.reset();
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(outcomeOf(inHand), QStringLiteral("canceled"));
        QCOMPARE(outcomeOf(queued), QStringLiteral("canceled"));
        QCOMPARE(m_transport->written().size(), 1);
    }

    void aStoppedWorkerRefusesNewRequests()
    {
        Log::LogCapture capture;
        QueueWorker worker;
        worker.start();
        worker.stopWorker();
        QVERIFY(worker.isFinished());
        QueueWorker::ProcessRequest request;
        request.executeFunc = [] { return QByteArray("x"); };
        const auto future = request.promise.future();
        worker.addRequest(std::move(request));
        QCOMPARE(outcomeOf(future), QStringLiteral("error:TransportInvalidated"));
        QVERIFY(capture.contains(Severity::Error, "Attempting to add request to stopped worker"));
    }

    void aRequestWithoutWorkFailsToWrite()
    {
        Log::LogCapture capture;
        QueueWorker worker;
        worker.start();
        QueueWorker::ProcessRequest request;
        const auto future = request.promise.future();
        worker.addRequest(std::move(request));
        QTRY_VERIFY(future.isFinished());
        QCOMPARE(outcomeOf(future), QStringLiteral("error:ErrorOnWrite"));
        QVERIFY(capture.contains(Severity::Error, "No executeFunc in ProcessRequest"));
    }

    void overTheHidTransportAFailedMatchIsAConfirmationFailure()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        node->setOutputHandler([n = node.get()](const QByteArray& report) {
            n->pushInput(report.at(0) == 0x10 ? hex("1001") : hex("7777"));
        });
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        const auto good = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
        const auto bad = queue.writeImpl(hex("20"), IQueue::Strict, {}, nullptr);
        const auto silent = queue.writeImpl(hex("30"), IQueue::NoReply, {}, nullptr);
        QTRY_VERIFY(silent.isFinished());
        QCOMPARE(outcomeOf(good), QStringLiteral("ok:1001"));
        QCOMPARE(outcomeOf(bad), QStringLiteral("error:ConfirmationFail"));
        QCOMPARE(outcomeOf(silent), QStringLiteral("ok:"));
    }

    // A slow table holds its reply to a read past the time-out while the
    // device answers other requests, and sends it before the reply to the next
    // read of the table; where it was lost instead, the next read's one reply
    // is its own. Either way the next read gets the device's value now.
    void aLateReplyGoesToTheReadItAnswers_data()
    {
        QTest::addColumn<bool>("heldReplyComes");
        QTest::newRow("held until the next read") << true;
        QTest::newRow("lost") << false;
    }

    void aLateReplyGoesToTheReadItAnswers()
    {
        QFETCH(bool, heldReplyComes);
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        int reads = 0;
        node->setOutputHandler([&reads, heldReplyComes, n = node.get()](const QByteArray& report) {
            if (report.at(0) != 0x10) {
                n->pushInput(hex("2001"));
            } else if (++reads > 1) { // the table's value has changed meanwhile
                if (heldReplyComes)
                    n->pushInput(hex("1001"));
                n->pushInput(hex("1002"));
            }
        });
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        const auto first = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
        const auto other = queue.writeImpl(hex("20"), IQueue::Strict, {}, nullptr);
        const auto second = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
        QTRY_VERIFY(second.isFinished());
        QVERIFY(outcomeOf(first).startsWith(QStringLiteral("error:")));
        QCOMPARE(outcomeOf(other), QStringLiteral("ok:2001"));
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:1002"));
    }

    // A command that may not be sent again (a session bracket, an upload), whose
    // acknowledgement went to an older alike command that lost its own, takes
    // that acknowledgement at its time-out instead of failing: this one's it was.
    void aCommandNotSentAgainTakesTheAcknowledgementItPassedOn()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        std::atomic<int> writes{0};
        node->setOutputHandler([&writes, n = node.get()](const QByteArray&) {
            if (++writes == 2)
                n->pushInput(hex("2001"));
        });
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        queue.mayResend = false;
        const auto first = queue.writeImpl(hex("20"), IQueue::Strict, {}, nullptr);
        QTRY_VERIFY(first.isFinished());
        QVERIFY(outcomeOf(first).startsWith(QStringLiteral("error:")));
        const auto second = queue.writeImpl(hex("20"), IQueue::Strict, {}, nullptr);
        QTRY_VERIFY(second.isFinished());
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:2001"));
        QCOMPARE(writes.load(), 2);
    }

    // A table that holds a read's reply until its next read like it, or loses
    // it, while its value changes between reads: each read is answered with its
    // own number. A read never ends with a value from before it was asked, and
    // only the read whose own reply went missing waits for the time-out.
    void aReadNeverTakesAnOlderReadsReply_data()
    {
        QTest::addColumn<QString>("faults");       // per read the device receives: a(nswer), h(old), l(ose)
        QTest::addColumn<QStringList>("expected"); // the outcomes of four reads in a row
        QTest::newRow("the first read's reply lost") << "l" << QStringList{"error:ConfirmationFail", "ok:1003", "ok:1005", "ok:1007"};
        QTest::newRow("the first read's reply held") << "h" << QStringList{"error:ConfirmationFail", "ok:1002", "ok:1004", "ok:1005"};
        QTest::newRow("four replies held in turn") << "hhhh" << QStringList{"error:ConfirmationFail", "ok:1002", "ok:1004", "ok:1006"};
        QTest::newRow("held, then the next one's lost") << "hl" << QStringList{"error:ConfirmationFail", "ok:1003", "ok:1005", "ok:1007"};
    }

    void aReadNeverTakesAnOlderReadsReply()
    {
        QFETCH(QString, faults);
        QFETCH(QStringList, expected);
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        int reads = 0;
        QByteArrayList held;
        node->setOutputHandler([&, n = node.get()](const QByteArray&) {
            ++reads;
            for (const QByteArray& reply : std::exchange(held, {}))
                n->pushInput(reply);
            const QByteArray own = hex("10") + char(reads);
            const QChar fault = reads <= faults.size() ? faults.at(reads - 1) : QLatin1Char('a');
            if (fault == QLatin1Char('h'))
                held << own;
            else if (fault == QLatin1Char('a'))
                n->pushInput(own);
        });
        Log::LogCapture capture;
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        QStringList outcomes;
        for (int k = 0; k < expected.size(); ++k) {
            const auto read = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
            QTRY_VERIFY(read.isFinished());
            outcomes << outcomeOf(read);
        }
        QCOMPARE(outcomes, expected);
        QCOMPARE(capture.count("Read timed out"), 1);
    }

    // A device that held a read's reply past the queue's memory sends it ahead
    // of the next read's own: the read takes the old one, and its own reply,
    // found when the next request goes out, puts that answer in doubt. Replies
    // that each answer their own request put nothing in doubt.
    void aReadsOwnReplyAfterItsAnswerPutsTheAnswerInDoubt()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        int writes = 0;
        node->setOutputHandler([&writes, n = node.get()](const QByteArray& report) {
            if (++writes == 3)
                n->pushInput(hex("1001")); // held since a read the queue no longer remembers
            n->pushInput(report.left(1) + char(writes));
        });
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        const auto exchange = [&queue](const char* request) {
            const auto reply = queue.writeImpl(hex(request), IQueue::Strict, {}, nullptr);
            return QTest::qWaitFor([&reply] { return reply.isFinished(); }, 5000) ? outcomeOf(reply)
                                                                                   : QStringLiteral("pending");
        };
        QCOMPARE(exchange("10"), QStringLiteral("ok:1001"));
        QCOMPARE(exchange("20"), QStringLiteral("ok:2002"));
        QCOMPARE(queue.answersInDoubt(), quint64(0));
        QCOMPARE(exchange("10"), QStringLiteral("ok:1001")); // nothing tells it apart yet
        QCOMPARE(queue.answersInDoubt(), quint64(0));
        QCOMPARE(exchange("20"), QStringLiteral("ok:2004"));
        QCOMPARE(queue.answersInDoubt(), quint64(1));
    }

    // Input that answers nothing ends the request in hand; its own reply may
    // still come, and goes to it rather than to the next read like it.
    void aRequestEndedByAStrayInputIsOwedItsReply()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw8", 0x3151, 0x4030, 1, 0xFF00, 0x01), "c1");
        int reads = 0;
        node->setOutputHandler([&reads, n = node.get()](const QByteArray&) {
            if (++reads == 1) {
                n->pushInput(hex("7777")); // answers nothing
                return;
            }
            if (reads == 2)
                n->pushInput(hex("1001")); // the first read's, late
            n->pushInput(hex("10") + char(reads));
        });
        TestQueue queue(std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(node->info()), false, 40));
        const auto first = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
        const auto second = queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr);
        QTRY_VERIFY(second.isFinished());
        QCOMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationFail"));
        QVERIFY(outcomeOf(second) != QStringLiteral("ok:1001"));
    }

    void withoutTransportEveryRequestFails()
    {
        Log::LogCapture capture;
        TestQueue queue(nullptr);
        QCOMPARE(outcomeOf(queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr)),
                 QStringLiteral("error:TransportInvalidated"));
        QVERIFY(capture.contains(Severity::Error, "Transport is invalid"));
    }
};

QTEST_GUILESS_MAIN(tst_IQueueSync)
#include "tst_IQueueSync.moc"
