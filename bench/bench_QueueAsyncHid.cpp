// Requests per second and CPU time per request of the asynchronous queue over
// the interrupt-report HID transport, against a fake device that answers at once
// and one that answers after 1 ms, built up stage by stage: the raw exchange
// straight on the HID backend (one thread writes and then reads, so it pays a
// sleep and a wake-up per reply that the threads of the stages overlap: a
// reference, not a floor; the "ideal" column is the one bound), the transport with
// its reader thread, the queue, and the queue with a continuation on the reply
// as the protocol controllers attach one. Each row says what its stage adds.
// Figures are medians of several runs (--runs N, default 3). A figure to watch,
// not a test.

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "StageFigures.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "hid/ReportProbe.h"
#include "kits/futures/Futures.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

namespace {

// Any reply that echoes the command byte answers the request.
class EchoQueue : public IQueueAsync
{
public:
    using IQueueAsync::IQueueAsync;

protected:
    void validateOutputPacket(const RequestContext&) override {}
    bool validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input) override
    {
        return !input.isEmpty();
    }
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override
    {
        return input.at(0) == request.data.at(0);
    }
};

std::shared_ptr<FakeHid::Node> echoingNode(FakeHid::FakeHidBackend& fake, std::chrono::milliseconds latency)
{
    auto node = fake.addInterface(FakeHid::interfaceInfo("bench/hidraw0", 0x3151, 0x4002, 1, 0xFF00, 1), "bench");
    node->setLatency(latency);
    node->setOutputHandler([n = node.get()](const QByteArray& report) { n->pushInput(report.left(8)); });
    return node;
}

QByteArray request(int i)
{
    QByteArray bytes(8, '\0');
    bytes[0] = 0x06;
    bytes[1] = char(i);
    return bytes;
}

Bench::Figure rawExchange(std::chrono::milliseconds latency, int requests)
{
    FakeHid::FakeHidBackend fake;
    echoingNode(fake, latency);
    FakeHid::ReportProbe probe("bench/hidraw0");
    return Bench::measure(requests, [&] {
        for (int i = 0; i < requests; ++i) {
            if (probe.exchange(request(i), 1000).isEmpty())
                return false;
        }
        return true;
    });
}

Bench::Figure transportOnly(std::chrono::milliseconds latency, int requests)
{
    FakeHid::FakeHidBackend fake;
    auto node = echoingNode(fake, latency);
    TransportUsbHid transport(FakeHid::endpointOf(node->info()), false);
    int replies = 0;
    QObject::connect(&transport, &ITransport::newData, [&replies](const QByteArray&) { ++replies; });
    return Bench::measure(requests, [&] {
        for (int i = 0; i < requests; ++i) {
            transport.write(request(i));
            if (!Bench::runEventsUntil([&] { return replies > i; }))
                return false;
        }
        return true;
    });
}

// withContinuation: the reply is converted on a context object, as a protocol
// controller does before its caller sees it.
Bench::Figure queued(std::chrono::milliseconds latency, int requests, bool withContinuation)
{
    FakeHid::FakeHidBackend fake;
    auto node = echoingNode(fake, latency);
    auto transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(node->info()), false);
    EchoQueue queue(transport, 1500);
    QObject context;
    const auto runOne = [&](int i) {
        const QFuture<IQueue::Result> reply = queue.writeImpl(request(i), IQueue::Strict, {}, nullptr);
        if (!withContinuation)
            return Bench::runEventsUntil([&] { return reply.isFinished(); });
        const QFuture<bool> converted = UtilsQt::convert(
            reply, &context, [](const IQueue::Result& result) { return std::holds_alternative<QByteArray>(result); });
        return Bench::runEventsUntil([&] { return converted.isFinished(); }) && converted.result();
    };
    for (int i = 0; i < 20; ++i)
        runOne(i);
    return Bench::measure(requests, [&] {
        for (int i = 0; i < requests; ++i) {
            if (!runOne(i))
                return false;
        }
        return true;
    });
}

void measure(std::chrono::milliseconds latency, int requests, int runs)
{
    char title[96];
    std::snprintf(title, sizeof title, "reply latency %lld ms, %d requests, median of %d runs:", qlonglong(latency.count()),
                  requests, runs);
    Bench::StageTable table(title, latency.count() > 0 ? 1000.0 / double(latency.count()) : 0.0);
    table.row("raw exchange, one thread (no floor)", Bench::medianOf(runs, [&] { return rawExchange(latency, requests); }));
    table.row("transport: write, reply via reader thread", Bench::medianOf(runs, [&] { return transportOnly(latency, requests); }));
    table.row("queue: IQueueAsync request", Bench::medianOf(runs, [&] { return queued(latency, requests, false); }));
    table.row("queue + continuation on the reply", Bench::medianOf(runs, [&] { return queued(latency, requests, true); }));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = Bench::runsFrom(argc, argv);
    using namespace std::chrono_literals;
    measure(0ms, 5000, runs);
    measure(1ms, 1000, runs);
    return 0;
}
