// An image written through each bootloader family's client to its emulated
// device, beside the family's pacing floor: what the protocol itself makes the
// image wait for, whatever the program does.
//   - chip vendor kind 0 (Sonix boot interface): one feature read after each
//     packet's write, so one emulated round trip (1 ms here) per packet;
//   - chip vendor kind 1 (the wireless keyboards' bootloader): 10 ms per
//     packet, whatever the device says;
//   - WCH: the erase, two passes of one acknowledged block per 32 bytes and the
//     commit, each one round trip (1 ms here);
//   - RZ: 5 ms per 64-byte piece of the body, plus the closing block.
//   - Telink OTA (short or long reports): one reply round trip (1 ms here) per
//     payload, the start command included (the end command awaits none);
//   - Realtek: one reply round trip per packet, the two start packets and the
//     repeated last data packet included.
// Each row prints its time, packets/s and the floor in ms, split into the
// protocol's part and the part of the client's chosen pacing constant.
// The NXP row: FirmwareFlashNxp.cpp; the Nordic row (serial, against the
// line time): FirmwareFlashNordic.cpp.
//
//   build/test/bench/bench_FirmwareFlash [--benchmark_filter=...]

#include "Evision/EvisionBootloaderDevice.h"
#include "FlashFloor.h"
#include "RunUntilFinished.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "RZ/RzBootloaderDevice.h"
#include "WCH/WchBootloaderDevice.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "Telink/TelinkOtaDevice.h"
#include "hid/FakeEndpoint.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPacketSize = 64;
constexpr auto kRoundTrip = std::chrono::milliseconds(1);
// The command that opens the flash for an image: 0x55AA05 on the Sonix
// bootloader, 0x55AA03 (at 0x10000) on the wireless one.
constexpr quint32 kWirelessPrepare = 0x55AA03;
constexpr quint32 kWirelessFlashBase = 0x10000;

void evisionImage(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const int size = int(state.range(1));
    const int packets = (size + kPacketSize - 1) / kPacketSize;
    FakeHid::FakeHidBackend fake;
    Emu::EvisionBootloaderDevice::Options options;
    options.kind = kind;
    options.startsInBootloader = true;
    options.latency = kind == 0 ? kRoundTrip : std::chrono::milliseconds(0);
    Emu::EvisionBootloaderDevice device(fake, options);
    Evision::Bootloader client(FakeHid::endpointOf(device.info()), kind);
    const QByteArray image(size, 'f');

    for (auto _ : state) {
        // Opening the flash is not the image's time.
        state.PauseTiming();
        const auto prepared = kind == 0
                                  ? client.writeCommand(Evision::Bootloader::kCodePrepare, 0, quint32(size / kPacketSize))
                                  : client.writeCommand(kWirelessPrepare, kWirelessFlashBase, quint32(size / kPacketSize));
        runUntilFinished(prepared, std::chrono::seconds(20));
        state.ResumeTiming();
        const auto written = client.writeFirmware(image);
        if (!runUntilFinished(written, std::chrono::seconds(120)) || written.isCanceled()
            || !std::holds_alternative<std::monostate>(written.result())) {
            state.SkipWithError("the image was not written");
            break;
        }
    }
    state.counters["packets/s"] =
        benchmark::Counter(double(packets) * double(state.iterations()), benchmark::Counter::kIsRate);
    // Kind 0 waits for each packet's feature read; kind 1 waits its chosen pace whatever the device says.
    if (kind == 0)
        setFlashFloor(state, double(kRoundTrip.count()) * packets, 0);
    else
        setFlashFloor(state, 0, double(Evision::Bootloader::Timing::kDefaultPacketPaceMs) * packets);
}

// Runs one write per iteration; false when it did not succeed.
template <class Write>
void timeWrites(benchmark::State& state, Write write)
{
    for (auto _ : state) {
        const QFuture<bool> written = write();
        if (!runUntilFinished(written, std::chrono::seconds(120)) || written.isCanceled()
            || !written.result()) {
            state.SkipWithError("the image was not written");
            break;
        }
    }
}

void wchImage(benchmark::State& state)
{
    constexpr int kBlock = 32;
    const int size = int(state.range(0));
    const int blocks = (size + kBlock - 1) / kBlock;
    FakeHid::FakeHidBackend fake;
    Emu::EmulatedFlash flash(QStringLiteral("M3"), 0x0102);
    Emu::WchBootloaderDevice device(fake, FakeHid::interfaceInfo("/dev/hidraw-wch", 0x1A86, 0xE0E4, -1, 0xFF00, 1),
                                    "wch", flash, [](bool) {});
    device.setLatency(kRoundTrip);
    WCH::Bootloader client(FakeHid::endpointOf(device.node()->info()));
    const QByteArray image(size, 'f');
    timeWrites(state, [&] { return client.writeFirmware(image); });
    state.counters["blocks/s"] =
        benchmark::Counter(double(2 * blocks) * double(state.iterations()), benchmark::Counter::kIsRate);
    setFlashFloor(state, double(kRoundTrip.count()) * (2 * blocks + 2), 0);
}

void rzImage(benchmark::State& state)
{
    const int size = int(state.range(0));
    const int pieces = (size - RZ::Bootloader::kClosingBlockSize + kPacketSize - 1) / kPacketSize;
    FakeHid::FakeHidBackend fake;
    Emu::EmulatedFlash flash(QStringLiteral("R8"), 0x0104);
    Emu::RzBootloaderDevice device(fake, FakeHid::interfaceInfo("/dev/hidraw-rz", 0x3151, 0x4071, -1, 0xFF01, 1), "rz",
                                   flash, [](bool) {});
    RZ::Bootloader client(FakeHid::endpointOf(device.node()->info()));
    const QByteArray image(size, 'f');
    const QByteArray body = image.left(size - RZ::Bootloader::kClosingBlockSize);
    timeWrites(state, [&] {
        return UtilsQt::convert(client.writeFirmware(body), &client, [&](bool sent) {
            return sent ? client.finish(image.right(RZ::Bootloader::kClosingBlockSize))
                        : UtilsQt::createReadyFuture(false);
        });
    });
    state.counters["packets/s"] =
        benchmark::Counter(double(pieces + 1) * double(state.iterations()), benchmark::Counter::kIsRate);
    // The device never answers a piece: the client's time-out per piece is the whole pace.
    setFlashFloor(state, 0, double(RZ::Queue::kPieceTimeoutMs) * (pieces + 1));
}

void setCounters(benchmark::State& state, int roundTrips)
{
    state.counters["packets/s"] =
        benchmark::Counter(double(roundTrips) * double(state.iterations()), benchmark::Counter::kIsRate);
    setFlashFloor(state, double(kRoundTrip.count()) * roundTrips, 0);
}

void telinkImage(benchmark::State& state)
{
    const bool longReports = state.range(0) != 0;
    const int size = int(state.range(1));
    const int perPayload =
        Telink::Bootloader::kRecordDataSize * (longReports ? Telink::Bootloader::kRecordsPerLongPayload : 1);
    FakeHid::FakeHidBackend fake;
    Emu::TelinkOtaDevice::Options options;
    options.longReports = longReports;
    options.endpoint.latency = kRoundTrip;
    options.endpoint.restartGap = std::chrono::hours(1); // the image is not bootable; nothing comes back in the run
    Emu::TelinkOtaDevice device(fake, options);
    Telink::Bootloader client(FakeHid::endpointOf(device.info()),
                              longReports ? Telink::Bootloader::LongReports : Telink::Bootloader::ShortReports);
    const QByteArray image(size, 'f');
    timeWrites(state, [&] { return client.writeFirmware(image); });
    setCounters(state, 1 + (size + perPayload - 1) / perPayload);
}

void realtekImage(benchmark::State& state)
{
    const int size = int(state.range(0));
    FakeHid::FakeHidBackend fake;
    Emu::RealtekUpdateDevice::Options options;
    options.endpoint.latency = kRoundTrip;
    options.endpoint.restartGap = std::chrono::hours(1);
    Emu::RealtekUpdateDevice device(fake, options);
    Realtek::Bootloader client(FakeHid::endpointOf(device.info()));
    const QByteArray image(size, 'f');
    timeWrites(state, [&] { return client.writeFirmware(image); });
    setCounters(state, 2 + int(Realtek::Bootloader::dataPackets(image).size()));
}

} // namespace

BENCHMARK(evisionImage)
    ->ArgNames({"kind", "bytes"})
    ->Args({0, 4096})
    ->Args({0, 65536})
    ->Args({1, 4096})
    ->Args({1, 65536})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(wchImage)->ArgNames({"bytes"})->Arg(4096)->Arg(65536)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rzImage)->ArgNames({"bytes"})->Arg(4096)->Arg(65536)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(telinkImage)
    ->ArgNames({"long", "bytes"})
    ->Args({0, 65536})
    ->Args({1, 65536})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(realtekImage)
    ->ArgNames({"bytes"})
    ->Args({65536})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::setThreshold(Log::Severity::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
