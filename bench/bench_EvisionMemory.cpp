// A 64 KiB table written through Evision::Memory to the emulated table device,
// at 0 and 1 ms reply latency, in packets per second beside two ideals: one
// packet per reply latency ("ideal packets/s"), and the same packets exchanged
// one by one straight on the HID backend, without transport, queue or memory
// (rawExchange), which is what the emulator itself allows.
//
//   build/test/bench/bench_EvisionMemory [--benchmark_filter=...]

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "hid/FakeEndpoint.h"
#include "hid/ReportProbe.h"
#include "kits/log/LogPipeline.h"
#include "RunUntilFinished.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTableSize = 64 * 1024;
constexpr int kReportSize = 64;
constexpr int kPacketsPerTable = (kTableSize + kReportSize - 8 - 1) / (kReportSize - 8);

void writeTable(benchmark::State& state)
{
    const auto latency = std::chrono::milliseconds(state.range(0));
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-bench");
    device.setLatency(latency);
    auto memory = std::make_shared<Evision::Memory>(FakeHid::endpointOf(device.node()->info(), kReportSize));
    QByteArray table(kTableSize, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char(i * 7);

    qint64 packets = 0;
    for (auto _ : state) {
        const auto written = memory->writeTable(0x06, table, 0);
        if (!runUntilFinished(written, std::chrono::seconds(60)) || written.isCanceled()
            || !std::holds_alternative<std::monostate>(written.result())) {
            state.SkipWithError("the table was not written");
            break;
        }
        packets += kPacketsPerTable;
    }
    if (device.table(0x06) != table)
        state.SkipWithError("the device holds other bytes");
    state.counters["packets/s"] = benchmark::Counter(double(packets), benchmark::Counter::kIsRate);
    if (latency.count() > 0)
        state.counters["ideal packets/s"] = 1000.0 / double(latency.count());
    state.SetBytesProcessed(qint64(state.iterations()) * kTableSize);
}

void rawExchange(benchmark::State& state)
{
    const auto latency = std::chrono::milliseconds(state.range(0));
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-bench");
    device.setLatency(latency);
    FakeHid::ReportProbe probe(device.path(), kReportSize);
    QByteArray packet(kReportSize, '\0');
    packet[0] = 0x04;
    packet[3] = 0x06;
    packet[4] = char(kReportSize - 8);
    packet[7] = char(0x55); // the plain form's marker: the device refuses a packet without it

    qint64 packets = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPacketsPerTable; ++i) {
            const int offset = i * (kReportSize - 8);
            packet[5] = char(offset & 0xFF);
            packet[6] = char(offset >> 8);
            if (probe.exchange(packet, 1000).isEmpty()) {
                state.SkipWithError("no reply");
                return;
            }
        }
        packets += kPacketsPerTable;
    }
    state.counters["packets/s"] = benchmark::Counter(double(packets), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(rawExchange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(writeTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug records of every packet would dominate the figure.
    Log::setThreshold(Log::Severity::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
