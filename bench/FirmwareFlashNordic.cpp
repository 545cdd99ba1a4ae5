// The Nordic row of bench_FirmwareFlash: an init packet and an image written
// through the Nordic Secure DFU client to the emulated bootloader, a program
// of its own on a socat pseudo-terminal pair, from a fresh device to the
// image's activation. Beside it, the line time of the SLIP-encoded requests at
// 115200 baud (ten bits a byte), which is no floor: neither a pseudo-terminal
// nor the bootloader's USB serial port is held to the baud rate (USB CDC moves
// whole packets at bus speed), so runs finish well under it. The emulator
// answers at once, so the run's time is the exchange of its requests and
// replies over the pty, and the program's own work.

#include "L04-protocol/Nordic/Bootloader.h"
#include "Nordic/NordicDfuDevice.h"
#include "RunUntilFinished.h"
#include "firmware/SyntheticImage.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kBaudRate = 115200;
constexpr int kBitsPerByte = 10; // start, eight data bits, stop
constexpr int kInitPacketSize = 150;

// The bytes one request takes on the line: escapes doubled, END closing it.
qint64 slipSize(const QByteArray& packet)
{
    qint64 size = packet.size() + 1;
    for (const char byte : packet)
        size += (quint8(byte) == 0xC0 || quint8(byte) == 0xDB) ? 1 : 0;
    return size;
}

// The requests of one object type on a fresh device: Select, then per object
// Create, its Object Write packets, CRC Get and Execute.
qint64 objectTypeBytes(const QByteArray& data, int maxObjectSize, int chunk)
{
    qint64 bytes = slipSize(QByteArray(2, '\x06'));
    for (int start = 0; start < data.size(); start += maxObjectSize) {
        bytes += slipSize(QByteArray(6, '\x01'));
        const QByteArray object = data.mid(start, maxObjectSize);
        for (int at = 0; at < object.size(); at += chunk)
            bytes += slipSize('\x08' + object.mid(at, chunk));
        bytes += slipSize("\x03") + slipSize("\x04");
    }
    return bytes;
}

void nordicImage(benchmark::State& state)
{
    const int size = int(state.range(0));
    const QByteArray image = Emu::SyntheticImage::make(QStringLiteral("Z1"), 0x0121, size);
    const QByteArray init = Emu::NordicDfuDevice::initPacket(image, 0x0121, kInitPacketSize);
    const Emu::NordicDfuDevice::Options options;
    const int chunk = Nordic::Bootloader::objectWriteChunkSize(options.mtu);
    const qint64 lineBytes = slipSize("\x07") + slipSize("\x09\x01") + slipSize(QByteArray(3, '\x02'))
                             + objectTypeBytes(init, int(options.commandMaxSize), chunk)
                             + objectTypeBytes(image, int(options.dataMaxSize), chunk);

    for (auto _ : state) {
        // A fresh device for each run: the activation ends it.
        state.PauseTiming();
        Emu::NordicDfuDevice device(options);
        Nordic::Bootloader client(ComId{device.hostPath(), 0x3151, 0x4026, 0});
        state.ResumeTiming();

        const QFuture<bool> written = client.writeFirmware(init, image);
        const bool ok = runUntilFinished(written, std::chrono::minutes(5)) && !written.isCanceled() && written.result();
        if (!ok || !device.isReady()) {
            state.SkipWithError("the image was not written");
            break;
        }
    }
    state.counters["line bytes"] = double(lineBytes);
    state.counters["115200-baud line ms"] = double(lineBytes) * kBitsPerByte * 1000.0 / kBaudRate;
}

} // namespace

BENCHMARK(nordicImage)
    ->ArgNames({"bytes"})
    ->Arg(16384)
    ->Arg(131072)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
