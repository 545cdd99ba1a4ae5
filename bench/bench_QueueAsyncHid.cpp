// Prints the requests per second and the CPU time per request of the
// asynchronous queue over the interrupt-report HID transport, against a fake
// device that answers at once and one that answers after 1 ms. The process's
// CPU clock counts the reader thread too. A figure to watch, not a test.

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"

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

void measure(std::chrono::milliseconds latency, int requests)
{
    FakeHid::FakeHidBackend fake;
    auto node = fake.addInterface(FakeHid::interfaceInfo("bench/hidraw0", 0x3151, 0x4002, 1, 0xFF00, 1), "bench");
    node->setLatency(latency);
    node->setOutputHandler([n = node.get()](const QByteArray& report) { n->pushInput(report.left(8)); });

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
    if (latency.count() > 0) {
        const double ideal = 1000.0 / double(latency.count());
        std::printf(" (ideal %.0f requests/s: %.0f%%)", ideal, perSecond / ideal * 100.0);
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
