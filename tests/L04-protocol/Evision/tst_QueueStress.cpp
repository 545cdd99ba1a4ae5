// Ten thousand requests through the real transport and queue to the emulated
// table device, which answers after random latencies, loses some requests and
// replies, answers some too late, and vanishes midway. Not timed: what counts is
// that every future finishes exactly once, in the order the requests were made,
// that the device saw them in that order, and (under the sanitizers) that
// nothing leaks.

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/PacketsHeaders.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "hid/FakeEndpoint.h"
#include "kits/futures/Futures.h"
#include "kits/log/LogPipeline.h"

#include <QEventLoop>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;
using FakeHid::Fault;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;

namespace {

constexpr int kRequests = 10000;
constexpr int kVanishAt = 7000;
constexpr int kTimeoutMs = 15;
constexpr quint8 kModeTableRead = 0x05;

int requestIndexOf(const QByteArray& report) { return quint8(report.at(5)) | (quint8(report.at(6)) << 8); }

} // namespace

class tst_QueueStress : public QObject
{
    Q_OBJECT

private slots:
    void everyRequestFinishesOnceAndInOrder()
    {
        // Per-packet records would make the run crawl.
        Log::setThreshold(Log::Severity::Warning);
        FakeHid::FakeHidBackend fake;
        Emu::EvisionTableDevice device(fake, "/dev/hidraw-stress");
        QRandomGenerator random(22054); // the same run every time
        const auto chance = [&random](int percent) { return int(random.bounded(100)) < percent; };
        device.injectFault(Fault::Vanish, 1, [](const QByteArray& r) { return requestIndexOf(r) == kVanishAt; });
        device.injectFault(Fault::LoseRequest, kRequests, [&](const QByteArray&) { return chance(1); });
        device.injectFault(Fault::DropReply, kRequests, [&](const QByteArray&) { return chance(1); });
        // Most replies come at once, some after up to 2 ms, a few after the time-out.
        device.setCommandHandler(kModeTableRead, [&](const Emu::EvisionTableDevice::Packet& request) {
            const int roll = int(random.bounded(1000));
            device.setLatency(roll < 700 ? 0us : roll < 995 ? std::chrono::microseconds(random.bounded(2000))
                                                            : std::chrono::microseconds(2 * kTimeoutMs * 1000));
            return std::optional<QByteArray>(QByteArray(request.length, '\x5a'));
        });

        auto transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(device.node()->info()), false);
        auto queue = std::make_shared<Evision::QueueNormal>(transport, kTimeoutMs);
        QObject context;
        QVector<int> finishes(kRequests, 0);
        QVector<int> finishOrder;
        QMap<QString, int> outcomes;
        for (int i = 0; i < kRequests; ++i) {
            const QFuture<ReadResult> future = queue->write(Evision::makePacket(kModeTableRead, i, 8, {}, false), 0);
            UtilsQt::onFinished(future, &context, [&, i](const QFuture<ReadResult>& finished) {
                ++finishes[i];
                finishOrder << i;
                if (finished.isCanceled()) {
                    ++outcomes[QStringLiteral("cancelled")];
                    return;
                }
                const ReadResult result = finished.result();
                if (const auto* error = std::get_if<WriteError>(&result))
                    ++outcomes[ProtocolUtilities::writeErrorKey(*error)];
                else
                    ++outcomes[QStringLiteral("answered")];
            });
        }
        // An event loop of its own: qWaitFor would sleep between its looks.
        QEventLoop loop;
        QTimer::singleShot(240s, &loop, &QEventLoop::quit);
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finishOrder.size() >= kRequests)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
        QCOMPARE(finishOrder.size(), kRequests);
        QTest::qWait(2 * kTimeoutMs);

        QVERIFY(std::all_of(finishes.cbegin(), finishes.cend(), [](int n) { return n == 1; }));
        QVERIFY(std::is_sorted(finishOrder.cbegin(), finishOrder.cend()));
        QVector<int> seen;
        for (const QByteArray& report : device.outputReports())
            seen << requestIndexOf(report);
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        QCOMPARE(seen.constLast(), kVanishAt); // nothing reaches a device that is gone
        QVERIFY(!transport->isValid());

        // Every kind of outcome happened; the requests after the vanishing found the transport invalid.
        qInfo() << outcomes;
        // On a loaded machine more replies come after their time-out; most still make it.
        QVERIFY(outcomes.value(QStringLiteral("answered")) > kVanishAt / 2);
        QVERIFY(outcomes.value(QStringLiteral("ConfirmationTimeout")) > 0);
        QVERIFY(outcomes.value(QStringLiteral("TransportInvalidated")) >= kRequests - kVanishAt - 1);
    }
};

QTEST_GUILESS_MAIN(tst_QueueStress)
#include "tst_QueueStress.moc"
