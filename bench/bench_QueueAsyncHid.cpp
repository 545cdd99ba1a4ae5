// Prints the requests per second and the CPU time per request of the
// asynchronous queue over the interrupt-report HID transport, against a fake
// device that answers at once and one that answers after 1 ms, beside the floor
// of the same exchanges made straight on the HID backend (no transport, no
// queue). The process's CPU clock counts the reader thread too. A figure to
// watch, not a test.

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "hid/ReportProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <ctime>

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

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::shared_ptr<FakeHid::Node> echoingNode(FakeHid::FakeHidBackend& fake, std::chrono::milliseconds latency)
{
    auto node = fake.addInterface(FakeHid::interfaceInfo("bench/hidraw0", 0x3151, 0x4002, 1, 0xFF00, 1), "bench");
    node->setLatency(latency);
    node->setOutputHandler([n = node.get()](const QByteArray& report) { n->pushInput(report.left(8)); });
    return node;
}

// Exchanges per second straight on the backend: what the fake device allows.
double rawExchangesPerSecond(std::chrono::milliseconds latency, int exchanges)
{
    FakeHid::FakeHidBackend fake;
    echoingNode(fake, latency);
    FakeHid::ReportProbe probe("bench/hidraw0");
    QByteArray request(8, '\0');
    request[0] = 0x06;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < exchanges; ++i) {
        if (probe.exchange(request, 1000).isEmpty())
            return 0;
    }
    return exchanges / (double(wall.nsecsElapsed()) / 1e9);
}

void measure(std::chrono::milliseconds latency, int requests)
{
    const double floor = rawExchangesPerSecond(latency, requests);
    FakeHid::FakeHidBackend fake;
    auto node = echoingNode(fake, latency);

    auto transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(node->info()), false);
    EchoQueue queue(transport, 1500);
    const auto runOne = [&](int i) {
        QByteArray request(8, '\0');
        request[0] = 0x06;
        request[1] = char(i);
        const auto future = queue.writeImpl(request, IQueue::Strict, {}, nullptr);
        while (!future.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    for (int i = 0; i < 20; ++i)
        runOne(i);

    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    for (int i = 0; i < requests; ++i)
        runOne(i);
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = processCpuSeconds() - cpuStart;

    const double perSecond = requests / seconds;
    std::printf("reply latency %lld ms: %8.0f requests/s, %6.1f us CPU per request", qlonglong(latency.count()),
                perSecond, cpu / requests * 1e6);
    std::printf(", raw exchange floor %8.0f/s (%.0f%%)", floor, perSecond / floor * 100.0);
    if (latency.count() > 0) {
        const double ideal = 1000.0 / double(latency.count());
        std::printf(", ideal %.0f/s (queue %.0f%%, floor %.0f%%)", ideal, perSecond / ideal * 100.0,
                    floor / ideal * 100.0);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace std::chrono_literals;
    measure(0ms, 5000);
    measure(1ms, 1000);
    return 0;
}
