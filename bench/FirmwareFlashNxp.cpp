// The NXP row of bench_FirmwareFlash: an image written through the NXP
// bootloader client to the emulated V65 in its bootloader, at the client's
// real pacing. The protocol's floor: 1 ms per data report, plus one command
// round trip (the emulator's latency, 1 ms) each for GetProperty, the erase,
// WriteMemory and Reset.

#include "FlashFloor.h"
#include "RunUntilFinished.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "NXP/NxpKeyboard.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeEndpoint.h"

#include <benchmark/benchmark.h>

namespace {

constexpr auto kRoundTrip = std::chrono::milliseconds(1);
constexpr int kPacketSize = 32;
constexpr int kCommands = 4; // GetProperty, FlashEraseRegion, WriteMemory, Reset

void nxpImage(benchmark::State& state)
{
    const int size = int(state.range(0));
    const int reports = (size + kPacketSize - 1) / kPacketSize;
    const QByteArray image = Emu::SyntheticImage::makeCortexM(QStringLiteral("V65"), 0x0201, size);
    FakeHid::FakeHidBackend fake;
    int run = 0;

    for (auto _ : state) {
        // A keyboard in its bootloader for each run: Reset sends it away.
        state.PauseTiming();
        Emu::NxpKeyboard::Options options;
        options.startsInBootloader = true;
        options.containerId = QStringLiteral("bench-%1").arg(run);
        options.path = "/dev/hidraw-bench-" + QByteArray::number(run++);
        Emu::NxpKeyboard keyboard(fake, options);
        keyboard.bootloader()->setLatency(kRoundTrip);
        NXP::Bootloader client(FakeHid::endpointOf(keyboard.bootloader()->info(), 36));
        state.ResumeTiming();

        const QFuture<bool> written = client.writeFirmware(image);
        // Reset's answer may come after the device left: a cancelled result once Reset went out is a whole write.
        const bool finished = runUntilFinished(written, std::chrono::minutes(10));
        const bool ok = finished && (written.isCanceled() ? keyboard.bootloader()->tags().last() == Emu::NxpBootloaderDevice::kTagReset
                                                          : written.result());
        state.PauseTiming();
        runUntil([&] { return keyboard.running() != nullptr; }, std::chrono::seconds(5));
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the image was not written");
            break;
        }
    }
    state.counters["reports/s"] =
        benchmark::Counter(double(reports) * double(state.iterations()), benchmark::Counter::kIsRate);
    // The data reports go unanswered: their pace is the client's chosen constant.
    setFlashFloor(state, double(kRoundTrip.count()) * kCommands,
                  double(NXP::BootloaderTiming::kDefaultDataPaceMs) * reports);
}

} // namespace

BENCHMARK(nxpImage)
    ->ArgNames({"bytes"})
    ->Arg(4096)
    ->Arg(65536)
    ->Arg(0x60000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
