#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "transport/FakeTransport.h"
#include "transport/RequestOutcome.h"

#include <QTest>
#include <QThread>
#include <QTimer>

using FakeTransports::outcomeOf;
using FakeTransports::FakeTransport;
using Log::Severity;
using ProtocolUtilities::WriteError;

namespace {

constexpr int kShortTimeoutMs = 30;

// A small protocol: the first byte names the command and the reply echoes it;
// 0xFF first is malformed, 0xEE second reports a refusal, 0x50 first is a
// notification.
class TestQueue : public IQueueAsync
{
public:
    using IQueueAsync::IQueueAsync;

    struct Unexpected
    {
        bool hadCurrent;
        QByteArray input;
        bool valid;
    };

    QList<QByteArray> notifications;
    QList<Unexpected> unexpected;
    QList<bool> validatedWithCurrent;
    bool mayResend = true;
    bool onlyAcknowledged = false;

protected:
    void validateOutputPacket(const RequestContext&) override {}
    bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) override
    {
        validatedWithCurrent.append(current.has_value());
        return !input.isEmpty() && quint8(input[0]) != 0xFF;
    }
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override
    {
        return input.at(0) == request.data.at(0);
    }
    bool maySendAgain(const RequestContext&) const override { return mayResend; }
    bool replyOnlyAcknowledges(const RequestContext&) const override { return onlyAcknowledged; }
    bool replyIsFailure(const RequestContext&, const QByteArray& input) override
    {
        return input.size() > 1 && quint8(input[1]) == 0xEE;
    }
    bool isNotification(const std::optional<RequestContext>&, const QByteArray& input) override
    {
        return quint8(input[0]) == 0x50;
    }
    void onNotification(const QByteArray& input) override { notifications.append(input); }
    void onUnexpectedBuffer(const std::optional<RequestContext>& current, const QByteArray& input, bool valid) override
    {
        unexpected.append({current.has_value(), input, valid});
        IQueueAsync::onUnexpectedBuffer(current, input, valid);
    }
};


QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_IQueueAsync : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<FakeTransport> m_transport;
    std::unique_ptr<TestQueue> m_queue;

    QFuture<IQueue::Result> send(const char* data, int mode = IQueue::Strict, std::optional<int> timeoutMs = {})
    {
        return m_queue->writeImpl(hex(data), mode, timeoutMs, nullptr);
    }

    // A queue that keeps a request owed its reply for that many answers to
    // others, over a device that answers nothing by itself; its first request
    // "1000" has timed out.
    void startWithATimedOutRequest(int owedReplies)
    {
        LateReplies::setOwedForTesting(owedReplies);
        m_queue = std::make_unique<TestQueue>(m_transport, kShortTimeoutMs);
        LateReplies::setOwedForTesting(LateReplies::kOwedReplies);
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("1000");
        QTRY_COMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationTimeout"));
    }

    // The device answers a request "2000" of another kind.
    void answerAnother()
    {
        const auto other = send("2000", IQueue::Strict, 60000);
        m_transport->deliver(hex("2001"));
        QCOMPARE(outcomeOf(other), QStringLiteral("ok:2001"));
    }

private slots:
    void init()
    {
        m_transport = std::make_shared<FakeTransport>();
        m_queue = std::make_unique<TestQueue>(m_transport, kShortTimeoutMs);
    }

    void cleanup()
    {
        m_queue.reset();
        m_transport.reset();
    }

    // One request of each mode, answered by a scenario's inputs.
    void replyModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArrayList>("inputs");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("notifications");

        const QString timeout = QStringLiteral("error:ConfirmationTimeout");
        const QString empty = QStringLiteral("ok:");
        struct Scenario
        {
            const char* name;
            QByteArrayList inputs;
            QStringList expected; // Strict, Lenient, FirstInput, NoReply, FireAndForget
        };
        const QList<Scenario> scenarios = {
            {"matching reply", {hex("1001")}, {"ok:1001", "ok:1001", "ok:1001", empty, empty}},
            {"refusal", {hex("10ee")}, {"error:ConfirmationFail", timeout, "ok:10ee", empty, empty}},
            {"refusal then reply",
             {hex("10ee"), hex("1002")},
             {"error:ConfirmationFail", "ok:1002", "ok:10ee", empty, empty}},
            {"other valid input", {hex("2001")}, {"error:ValidationFailed", timeout, "ok:2001", empty, empty}},
            {"malformed input", {hex("ff01")}, {timeout, timeout, "ok:ff01", empty, empty}},
            {"notification", {hex("5001")}, {timeout, timeout, "ok:5001", empty, empty}},
            {"silence", {}, {timeout, timeout, timeout, empty, empty}},
        };
        const char* modeNames[] = {"Strict", "Lenient", "FirstInput", "NoReply", "FireAndForget"};
        for (const Scenario& scenario : scenarios) {
            for (int mode = IQueue::Strict; mode <= IQueue::FireAndForget; ++mode) {
                const bool notified = QByteArray(scenario.name) == "notification" && mode != IQueue::FirstInput;
                QTest::addRow("%s, %s", modeNames[mode], scenario.name)
                    << mode << scenario.inputs << scenario.expected.at(mode) << (notified ? 1 : 0);
            }
        }
    }

    void replyModes()
    {
        QFETCH(int, mode);
        QFETCH(QByteArrayList, inputs);
        QFETCH(QString, expected);
        QFETCH(int, notifications);

        const auto future = send("1000", mode);
        QCOMPARE(m_transport->written(), QList<QByteArray>{hex("1000")});
        for (const QByteArray& input : inputs)
            m_transport->deliver(input);
        QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 1000);
        QCOMPARE(outcomeOf(future), expected);
        QCOMPARE(m_queue->notifications.size(), notifications);
    }

    void sendsOneRequestAtATimeInOrder()
    {
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("1000");
        const auto second = send("2000");
        QCOMPARE(m_transport->written().size(), 1); // the second waits
        m_transport->deliver(hex("1001"));
        QCOMPARE(outcomeOf(first), QStringLiteral("ok:1001"));
        QCOMPARE(m_transport->written(), (QList<QByteArray>{hex("1000"), hex("2000")}));
        m_transport->deliver(hex("2001"));
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:2001"));
    }

    void inputWhileIdleIsOfferedAndLetGo()
    {
        m_transport->deliver(hex("5001"));
        m_transport->deliver(hex("3001"));
        m_transport->deliver(hex("ff"));
        QCOMPARE(m_queue->validatedWithCurrent, (QList<bool>{false, false, false}));
        QCOMPARE(m_queue->notifications, QList<QByteArray>{hex("5001")});
        QCOMPARE(m_queue->unexpected.size(), 2);
        QVERIFY(!m_queue->unexpected.at(0).hadCurrent);
        QVERIFY(m_queue->unexpected.at(0).valid);
        QVERIFY(!m_queue->unexpected.at(1).valid);
    }

    void aLateReplyToThePreviousRequestDoesNotFailTheCurrent_data()
    {
        QTest::addColumn<int>("middleMode");
        QTest::newRow("previous answered just before") << -1;
        // A FireAndForget request in between does not replace previous.
        QTest::newRow("FireAndForget in between") << int(IQueue::FireAndForget);
    }

    void aLateReplyToThePreviousRequestDoesNotFailTheCurrent()
    {
        QFETCH(int, middleMode);
        Log::LogCapture capture;
        const auto first = send("3000");
        m_transport->deliver(hex("3001"));
        if (middleMode >= 0)
            QCOMPARE(outcomeOf(send("4000", middleMode)), QStringLiteral("ok:"));
        const auto current = send("1000");
        QCOMPARE(m_queue->answersInDoubt(), quint64(0));
        m_transport->deliver(hex("3002")); // the device repeats its answer to the first
        QVERIFY(capture.contains(Severity::Info, "Late reply to the previous request received"));
        // The first may have taken an older answer, and this one was its own.
        QCOMPARE(m_queue->answersInDoubt(), quint64(1));
        QCOMPARE(outcomeOf(current), QStringLiteral("pending"));
        m_transport->deliver(hex("1001"));
        QCOMPARE(outcomeOf(current), QStringLiteral("ok:1001"));
    }

    // The device sends its answer to a write twice, and the copy comes once
    // the next alike write, of other data, is on its way: no input tells it
    // from that write's own answer. The write is sent again and takes the
    // answer to that; the other reply, if one comes, stays owed. A write of
    // the same data, or a read of the same place, takes it at once: either
    // way the device holds what it asked for.
    void theAnswerBeforeComingAgainIsNoAlikeWritesConfirmation_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<QByteArray>("answer");      // the answer to the write before, sent twice
        QTest::addColumn<QByteArray>("ownAnswer");   // to the first send of next, after the copy; empty: lost
        QTest::addColumn<QByteArray>("againAnswer"); // to the send again; empty: not sent again
        QTest::addColumn<QString>("outcome");
        QTest::newRow("other data, its own send lost") << "2003" << hex("2001") << QByteArray() << hex("2003")
                                                       << "ok:2003";
        QTest::newRow("other data, its own answer on its way")
            << "2003" << hex("2001") << hex("2003") << hex("2003") << "ok:2003";
        // No copy: the second input is its own answer, which the queue cannot tell from one.
        QTest::newRow("a device whose alike answers are alike") << "2003" << hex("20") << QByteArray() << hex("20")
                                                                << "ok:20";
        QTest::newRow("the same data") << "2001" << hex("2001") << QByteArray() << QByteArray() << "ok:2001";
    }

    void theAnswerBeforeComingAgainIsNoAlikeWritesConfirmation()
    {
        QFETCH(QString, next);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, ownAnswer);
        QFETCH(QByteArray, againAnswer);
        QFETCH(QString, outcome);
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("2001");
        m_transport->deliver(answer);
        QCOMPARE(outcomeOf(first), "ok:" + QString::fromLatin1(answer.toHex()));
        const auto current = send(next.toLatin1().constData(), IQueue::Strict, 60000);
        m_transport->deliver(answer); // the copy
        if (againAnswer.isEmpty()) {
            QCOMPARE(outcomeOf(current), outcome);
            QCOMPARE(m_transport->written().size(), 2);
            return;
        }
        QCOMPARE(outcomeOf(current), QStringLiteral("pending"));
        QCOMPARE(m_transport->written(), (QList<QByteArray>{hex("2001"), hex("2003"), hex("2003")}));
        if (!ownAnswer.isEmpty())
            m_transport->deliver(ownAnswer);
        m_transport->deliver(againAnswer);
        QCOMPARE(outcomeOf(current), outcome);
        QVERIFY(m_queue->unexpected.isEmpty()); // the second of the two replies was owed
    }

    // A slow device answers every request it got, in order: the replies to
    // requests that timed out come while a later one waits, and do not fail it.
    void lateRepliesToTimedOutRequestsDoNotFailTheCurrent()
    {
        m_transport->setWriteHandler([](const QByteArray&) {});
        Log::LogCapture capture;
        const auto first = send("1000");
        const auto second = send("2000");
        const auto current = send("3000", IQueue::Strict, 60000); // waits as long as the test takes
        QTRY_COMPARE(m_transport->written().size(), 3);
        QCOMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationTimeout"));
        QCOMPARE(outcomeOf(second), QStringLiteral("error:ConfirmationTimeout"));

        m_transport->deliver(hex("1001"));
        m_transport->deliver(hex("2001"));
        QCOMPARE(outcomeOf(current), QStringLiteral("pending"));
        QVERIFY(capture.contains(Severity::Info, "Late reply to an earlier request received"));
        m_transport->deliver(hex("3001"));
        QCOMPARE(outcomeOf(current), QStringLiteral("ok:3001"));
        // Each has had its one reply: a second one is a wrong answer again.
        const auto next = send("4000", IQueue::Strict, 60000);
        m_transport->deliver(hex("1002"));
        QCOMPARE(outcomeOf(next), QStringLiteral("error:ValidationFailed"));
    }

    // The memory of requests that timed out is bounded: the oldest is forgotten
    // once more than LateReplies::kMemory are remembered, and its reply is then a
    // wrong answer.
    void onlyTheLastTimedOutRequestsAreRemembered()
    {
        m_transport->setWriteHandler([](const QByteArray&) {});
        const QByteArrayList timedOut = {"1000", "1100", "1200", "1300", "1400", "1500", "1600", "1700", "1800"};
        QCOMPARE(timedOut.size(), LateReplies::kMemory + 1);
        for (const QByteArray& request : timedOut)
            send(request.constData());
        const auto current = send("2000", IQueue::Strict, 60000);
        QTRY_COMPARE(m_transport->written().size(), timedOut.size() + 1);

        m_transport->deliver(hex("1101")); // the oldest still remembered
        QCOMPARE(outcomeOf(current), QStringLiteral("pending"));
        m_transport->deliver(hex("1001")); // forgotten
        QCOMPARE(outcomeOf(current), QStringLiteral("error:ValidationFailed"));
    }

    // A device answers in the order it was asked: the reply to a request that
    // timed out comes before the reply to a later request for the same bytes,
    // and each goes to its own, however alike the two are.
    void aReplyGoesToTheOldestRequestWaitingForIt()
    {
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("1000");
        const auto second = send("1000", IQueue::Strict, 60000);
        QTRY_COMPARE(m_transport->written().size(), 2);
        QCOMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationTimeout"));

        m_transport->deliver(hex("1001")); // the first one's, late
        QCOMPARE(outcomeOf(second), QStringLiteral("pending"));
        m_transport->deliver(hex("1002"));
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:1002"));
    }

    // Two alike requests ended unanswered, the older owed for fewer answers
    // than the newer: the device answers in order, so the first late reply is
    // the older one's, and the newer one stays owed its own. Were the newer one
    // to take it, the older would be forgotten first, and the newer one's late
    // reply would answer a later request with a value from before it was asked.
    void aLateReplyGoesToTheOldestOfAlikeRemembered()
    {
        startWithATimedOutRequest(3);
        answerAnother();
        answerAnother();
        const auto newer = send("1000");
        QTRY_COMPARE(outcomeOf(newer), QStringLiteral("error:ConfirmationTimeout"));
        m_transport->deliver(hex("1001")); // the older one's

        const int before = m_transport->written().size();
        const auto later = send("1000", IQueue::Strict, 60000);
        m_transport->deliver(hex("1002")); // the newer one's
        QCOMPARE(outcomeOf(later), QStringLiteral("pending"));
        QCOMPARE(m_transport->written().size(), before + 2);
        m_transport->deliver(hex("1003"));
        QCOMPARE(outcomeOf(later), QStringLiteral("ok:1003"));
    }

    // A device may hold a table's reply while it answers other requests: an
    // answer to another request in between does not make the queue forget the
    // one still owed, and the next read of that table takes its own reply.
    void aReplyHeldWhileOthersAreAnsweredStillGoesToItsRequest()
    {
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("1000");
        QTRY_COMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationTimeout"));
        const auto other = send("2000");
        m_transport->deliver(hex("2001"));
        QCOMPARE(outcomeOf(other), QStringLiteral("ok:2001"));
        const auto second = send("1000", IQueue::Strict, 60000);
        m_transport->deliver(hex("1001")); // the first one's, held until now
        m_transport->deliver(hex("1002"));
        QCOMPARE(outcomeOf(second), QStringLiteral("ok:1002"));
    }

    // A device that holds a read's reply until its next read like it, or loses
    // it, while the value it reads changes between reads: each read is answered
    // with its own number. A read never ends with a value from before it was
    // asked, and only a read whose own reply went missing waits for its
    // time-out: the alike reads after it each take one more exchange at most.
    void aReadNeverTakesAnOlderReadsReply_data()
    {
        QTest::addColumn<QString>("faults");       // per read the device receives: a(nswer), h(old), l(ose)
        QTest::addColumn<QStringList>("expected"); // the outcomes of four reads, each asked once the one before ended
        QTest::newRow("the first read's reply lost")
            << "l" << QStringList{"error:ConfirmationTimeout", "ok:1003", "ok:1005", "ok:1007"};
        QTest::newRow("the first read's reply held")
            << "h" << QStringList{"error:ConfirmationTimeout", "ok:1002", "ok:1004", "ok:1005"};
        QTest::newRow("four replies held in turn")
            << "hhhh" << QStringList{"error:ConfirmationTimeout", "ok:1002", "ok:1004", "ok:1006"};
        QTest::newRow("held, then the next one's lost")
            << "hl" << QStringList{"error:ConfirmationTimeout", "ok:1003", "ok:1005", "ok:1007"};
    }

    void aReadNeverTakesAnOlderReadsReply()
    {
        QFETCH(QString, faults);
        QFETCH(QStringList, expected);
        int reads = 0;
        QByteArrayList held;
        QByteArrayList inputs; // in the order the device sends them, delivered after the write returned
        QObject deliveries;    // goes first: deliveries still queued when the test ends are dropped
        m_transport->setWriteHandler([&](const QByteArray&) {
            ++reads;
            inputs << held;
            held.clear();
            const QByteArray own = hex("10") + char(reads);
            const QChar fault = reads <= faults.size() ? faults.at(reads - 1) : QLatin1Char('a');
            if (fault == QLatin1Char('h'))
                held << own;
            else if (fault == QLatin1Char('a'))
                inputs << own;
            QTimer::singleShot(0, &deliveries, [&] {
                while (!inputs.isEmpty())
                    m_transport->deliver(inputs.takeFirst());
            });
        });
        QStringList outcomes;
        for (int k = 0; k < expected.size(); ++k) {
            // Only the first may wait for its time-out: a later one waiting would end the test.
            const auto read = send("1000", IQueue::Strict, k == 0 ? kShortTimeoutMs : 60000);
            QTRY_VERIFY(read.isFinished());
            outcomes << outcomeOf(read);
        }
        QCOMPARE(outcomes, expected);
        m_transport->setWriteHandler([](const QByteArray&) {});
    }

    // A command that may not be sent again (a session bracket, an upload), whose
    // acknowledgement went to an older alike command that never got its own
    // (refused, say), is not failed for it. Where its reply only acknowledges
    // it, it takes that acknowledgement at once, and the other of the two
    // replies stays owed; otherwise it waits its time-out out for a reply of
    // its own and then takes the one it passed on.
    void aCommandNotSentAgainTakesTheAcknowledgementItPassedOn_data()
    {
        QTest::addColumn<bool>("onlyAcknowledged");
        QTest::newRow("its reply only acknowledges it") << true;
        QTest::newRow("its reply may read a value") << false;
    }

    void aCommandNotSentAgainTakesTheAcknowledgementItPassedOn()
    {
        QFETCH(bool, onlyAcknowledged);
        m_queue->mayResend = false;
        m_queue->onlyAcknowledged = onlyAcknowledged;
        m_transport->setWriteHandler([](const QByteArray&) {});
        const auto first = send("2000");
        QTRY_COMPARE(outcomeOf(first), QStringLiteral("error:ConfirmationTimeout"));

        const auto second = send("2000", IQueue::Strict, onlyAcknowledged ? 60000 : kShortTimeoutMs);
        m_transport->deliver(hex("2001"));
        if (onlyAcknowledged) {
            QCOMPARE(outcomeOf(second), QStringLiteral("ok:2001")); // no time-out waited
            m_transport->deliver(hex("2002")); // the other one's, late: still owed
            QVERIFY(m_queue->unexpected.isEmpty());
        } else {
            QCOMPARE(outcomeOf(second), QStringLiteral("pending"));
            QTRY_COMPARE(outcomeOf(second), QStringLiteral("ok:2001"));
        }
        QCOMPARE(m_transport->written().size(), 2);
    }

    // A remembered request is owed its reply for as many answers to other
    // requests as the memory keeps, however long nothing happens: a program
    // starved of the processor meanwhile forgets nothing. Once the device has
    // answered that many others, the reply is taken as lost, and the next
    // alike request takes its reply at once.
    void aRememberedRequestIsForgottenAfterOtherAnswersNotAfterTime_data()
    {
        QTest::addColumn<int>("starvedMs");
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("stillOwed");
        QTest::newRow("starved, nothing else answered") << 200 << 0 << true;
        QTest::newRow("one other answered") << 0 << 1 << true;
        QTest::newRow("as many others answered as the memory keeps") << 0 << 2 << false;
    }

    void aRememberedRequestIsForgottenAfterOtherAnswersNotAfterTime()
    {
        QFETCH(int, starvedMs);
        QFETCH(int, others);
        QFETCH(bool, stillOwed);
        startWithATimedOutRequest(2);
        for (int k = 0; k < others; ++k)
            answerAnother();
        QThread::msleep(starvedMs); // the program gets no processor; the late reply waits

        const int before = m_transport->written().size();
        const auto second = send("1000", IQueue::Strict, 60000);
        m_transport->deliver(hex("1001")); // the first one's, or the second's own where the first's was lost
        if (stillOwed) {
            QCOMPARE(outcomeOf(second), QStringLiteral("pending"));
            QCOMPARE(m_transport->written().size(), before + 2); // sent again for a reply of its own
            m_transport->deliver(hex("1002"));
            QCOMPARE(outcomeOf(second), QStringLiteral("ok:1002"));
        } else {
            QCOMPARE(outcomeOf(second), QStringLiteral("ok:1001"));
            QCOMPARE(m_transport->written().size(), before + 1);
        }
    }

    // A request given another attempt after its time-out is answered by the
    // first send's late reply; the attempt's own reply, which comes after,
    // must not confirm the next alike request (a write of other bytes to the
    // same place, say, which the device may never have got).
    void anAttemptsOwnReplyNeverAnswersTheNextRequest()
    {
        Log::LogCapture capture;
        int writes = 0;
        m_transport->setWriteHandler([&](const QByteArray&) { ++writes; });
        IQueueAsync::Retry twice;
        twice.attempts = 2;
        const auto first = m_queue->writeRetrying(hex("1000"), IQueue::Strict, kShortTimeoutMs, nullptr, twice);
        QTRY_COMPARE(writes, 2); // timed out, and sent once more
        m_transport->deliver(hex("1001")); // the first send's, late
        QCOMPARE(outcomeOf(first), QStringLiteral("ok:1001"));

        const auto next = m_queue->writeRetrying(hex("1000"), IQueue::Strict, 60000, nullptr, twice);
        QCOMPARE(writes, 3);
        m_transport->deliver(hex("1002")); // the attempt's own
        QCOMPARE(outcomeOf(next), QStringLiteral("pending"));
        QVERIFY(capture.contains(Severity::Info, "Late reply to an earlier request received"));
        QCOMPARE(writes, 4); // sent again: the reply taken may have been its own
        m_transport->deliver(hex("1003"));
        QCOMPARE(outcomeOf(next), QStringLiteral("ok:1003"));
    }

    void aPerRequestTimeoutOverridesTheDefault()
    {
        m_queue = std::make_unique<TestQueue>(m_transport, 60000);
        const auto own = send("1000", IQueue::Strict, 20);
        QTRY_COMPARE_WITH_TIMEOUT(outcomeOf(own), QStringLiteral("error:ConfirmationTimeout"), 1000);
        const auto byDefault = send("2000");
        QTest::qWait(50);
        QCOMPARE(outcomeOf(byDefault), QStringLiteral("pending"));
    }

    void aTimeoutQueuedForAFinishedRequestIsIgnored()
    {
        Log::LogCapture capture;
        m_queue = std::make_unique<TestQueue>(m_transport, 60000);
        const auto first = send("1000");
        const auto second = send("2000");
        // The timer fires for the first request, and its reply arrives before the
        // queued time-out is handled.
        QTimer* timer = m_queue->findChild<QTimer*>();
        QVERIFY(timer);
        QMetaObject::invokeMethod(timer, "timeout");
        m_transport->deliver(hex("1001"));
        QCoreApplication::processEvents();
        QVERIFY(capture.contains(Severity::Warning, "unexcepted timeout call"));
        QCOMPARE(outcomeOf(first), QStringLiteral("ok:1001"));
        QCOMPARE(outcomeOf(second), QStringLiteral("pending")); // not timed out by the stale event
    }

    void aRequestCancelledBeforeSendingIsNeverSent()
    {
        const auto first = send("1000");
        auto second = send("2000");
        const auto third = send("3000");
        second.cancel();
        m_transport->deliver(hex("1001"));
        QCOMPARE(m_transport->written(), (QList<QByteArray>{hex("1000"), hex("3000")}));
        QVERIFY(second.isFinished() && second.isCanceled());
        QCOMPARE(outcomeOf(third), QStringLiteral("pending"));
    }

    void aFailedWriteFinishesEveryQueuedRequest()
    {
        const auto first = send("1000");
        const auto second = send("2000");
        auto third = send("3000");
        const auto fourth = send("4000");
        third.cancel();
        m_transport->failNextWrites(1);
        m_transport->deliver(hex("1001")); // the second's write raises
        QCOMPARE(outcomeOf(first), QStringLiteral("ok:1001"));
        QCOMPARE(outcomeOf(second), QStringLiteral("error:TransportInvalidated"));
        QCOMPARE(outcomeOf(third), QStringLiteral("canceled"));
        QCOMPARE(outcomeOf(fourth), QStringLiteral("error:TransportInvalidated"));

        // The queue itself carries on.
        const auto fifth = send("5000");
        m_transport->deliver(hex("5001"));
        QCOMPARE(outcomeOf(fifth), QStringLiteral("ok:5001"));
    }

    void anInvalidTransportEndsRequestsAtTheirNextWrite()
    {
        const auto inFlight = send("1000");
        const auto queued = send("2000");
        m_transport->invalidate();
        QVERIFY(!m_queue->isValid()); // linked, but nothing cancelled by it
        QCOMPARE(outcomeOf(queued), QStringLiteral("pending"));
        QTRY_COMPARE_WITH_TIMEOUT(outcomeOf(inFlight), QStringLiteral("error:ConfirmationTimeout"), 1000);
        QCOMPARE(outcomeOf(queued), QStringLiteral("error:TransportInvalidated"));
        QCOMPARE(outcomeOf(send("3000")), QStringLiteral("error:TransportInvalidated"));
    }

    void destructionCancelsWhatIsInFlightAndQueued()
    {
        const auto inFlight = send("1000");
        const auto queued = send("2000");
        m_queue.reset();
        QCOMPARE(outcomeOf(inFlight), QStringLiteral("canceled"));
        QCOMPARE(outcomeOf(queued), QStringLiteral("canceled"));
        m_transport->deliver(hex("1001")); // nobody listens any more
    }

    void withoutTransportEveryRequestFails()
    {
        Log::LogCapture capture;
        TestQueue queue(nullptr, kShortTimeoutMs);
        QCOMPARE(outcomeOf(queue.writeImpl(hex("10"), IQueue::Strict, {}, nullptr)),
                 QStringLiteral("error:TransportInvalidated"));
        QVERIFY(capture.contains(Severity::Error, "Transport is invalid"));
    }

    void overTheHidTransportSiblingReportsNeverFailARequest()
    {
        FakeHid::FakeHidBackend fake;
        auto node = fake.addInterface(FakeHid::interfaceInfo("fake/hidraw9", 0x3151, 0x4002, 1, 0xFF00, 0x01), "c1");
        // Vendor collection with report 6, consumer control with report 3.
        node->setReportDescriptor(hex("0600ff0901a10185060901750895088102c0"
                                      "050c0901a10185037510950109018100c0"));
        node->setOutputHandler([n = node.get()](const QByteArray& report) {
            n->pushInput(hex("03e900")); // a volume key pressed meanwhile
            n->pushInput(report.left(3));
        });
        auto transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(node->info()), false);
        TestQueue queue(transport, 1000);
        QList<QFuture<IQueue::Result>> futures;
        for (const char* request : {"0610", "0620", "0630"})
            futures.append(queue.writeImpl(hex(request), IQueue::Strict, {}, nullptr));
        QTRY_VERIFY(futures.last().isFinished());
        QCOMPARE(outcomeOf(futures.at(0)), QStringLiteral("ok:061000"));
        QCOMPARE(outcomeOf(futures.at(2)), QStringLiteral("ok:063000"));
    }
};

QTEST_GUILESS_MAIN(tst_IQueueAsync)
#include "tst_IQueueAsync.moc"
