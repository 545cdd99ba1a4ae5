// A 64 KiB table written packet by packet, at 0 and 1 ms reply latency, in
// packets per second against the ideal of one packet per reply latency, and in
// CPU time per packet (every thread of the process counts).
//
// The chip-vendor table memory is built up stage by stage over its emulated
// device: the raw exchange straight on the HID backend (one thread writes and
// reads, paying a wake-up per reply that the later stages overlap: a reference,
// not a floor; the ideal is the bound), the packets through the queue alone, through the packet controller
// (a continuation per packet) and through the memory (retry and merge); each row
// says what its stage adds. Then one row per table path: the chip-vendor memory
// over the asynchronous queue, the gaming-brand queue (its requests carry as
// many bytes), and the chip-vendor memory over the synchronous queue and its
// worker thread. Figures are medians of several runs (--runs N, default 3).
//
//   build/release/bench/bench_EvisionMemory [--runs N]

#include "Brask/BraskDevice.h"
#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/PacketsHeaders.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "StageFigures.h"
#include "hid/FakeEndpoint.h"
#include "hid/ReportProbe.h"
#include "kits/futures/Futures.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteResult;

namespace {

constexpr int kTableSize = 64 * 1024;
constexpr int kReportSize = 64;
constexpr int kPayload = kReportSize - 8;
constexpr int kPacketsPerTable = (kTableSize + kPayload - 1) / kPayload;
constexpr quint8 kTableCommand = 0x06;

QByteArray table()
{
    QByteArray bytes(kTableSize, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

// The plain write packets of the whole table, as the memory builds them.
QVector<QByteArray> tablePackets()
{
    const QByteArray bytes = table();
    QVector<QByteArray> packets;
    for (int offset = 0; offset < kTableSize; offset += kPayload) {
        const QByteArray chunk = bytes.mid(offset, kPayload);
        packets << Evision::makePacket(kTableCommand, offset, quint8(chunk.size()), chunk, false);
    }
    return packets;
}

// An emulated chip-vendor keyboard on its own fake backend.
struct TableDevice
{
    explicit TableDevice(std::chrono::milliseconds latency) : device(fake, "/dev/hidraw-bench")
    {
        device.setLatency(latency);
        // The emulator's record of every packet is the tests' bookkeeping, not
        // what a device costs the host.
        device.setPacketLog(false);
    }
    UsbEndpoint endpoint() const { return FakeHid::endpointOf(device.node()->info(), kReportSize); }

    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device;
};

template <class T>
bool waitFor(const QFuture<T>& future)
{
    return Bench::runEventsUntil([&] { return future.isFinished(); }, 120000) && !future.isCanceled();
}

bool written(const QFuture<WriteResult>& future)
{
    return waitFor(future) && std::holds_alternative<std::monostate>(future.result());
}

Bench::Figure rawExchange(std::chrono::milliseconds latency)
{
    TableDevice rig(latency);
    FakeHid::ReportProbe probe(rig.device.path(), kReportSize);
    const QVector<QByteArray> packets = tablePackets();
    return Bench::measure(kPacketsPerTable, [&] {
        for (const QByteArray& packet : packets) {
            if (probe.exchange(packet, 1000).isEmpty())
                return false;
        }
        return true;
    });
}

// Every packet handed to the queue at once, as the memory does; the last
// future's end is the table's end.
Bench::Figure queueAlone(std::chrono::milliseconds latency)
{
    TableDevice rig(latency);
    auto queue = std::make_shared<Evision::QueueNormal>(std::make_shared<TransportUsbHid>(rig.endpoint(), false));
    const QVector<QByteArray> packets = tablePackets();
    return Bench::measure(kPacketsPerTable, [&] {
        QFuture<ReadResult> last;
        for (const QByteArray& packet : packets)
            last = queue->write(packet, 1);
        return waitFor(last) && rig.device.table(kTableCommand) == table();
    });
}

Bench::Figure throughCtrl(std::chrono::milliseconds latency)
{
    TableDevice rig(latency);
    auto ctrl = std::make_shared<Evision::Ctrl>(
        std::make_shared<Evision::QueueNormal>(std::make_shared<TransportUsbHid>(rig.endpoint(), false)));
    const QByteArray bytes = table();
    return Bench::measure(kPacketsPerTable, [&] {
        QFuture<WriteResult> last;
        for (int offset = 0; offset < kTableSize; offset += kPayload)
            last = ctrl->write(kTableCommand, offset, bytes.mid(offset, kPayload), false, false);
        return written(last) && rig.device.table(kTableCommand) == table();
    });
}

Bench::Figure throughMemory(std::chrono::milliseconds latency)
{
    TableDevice rig(latency);
    Evision::Memory memory(rig.endpoint());
    return Bench::measure(kPacketsPerTable, [&] {
        return written(memory.writeTable(kTableCommand, table(), 0)) && rig.device.table(kTableCommand) == table();
    });
}

Bench::Figure throughMemorySync(std::chrono::milliseconds latency)
{
    TableDevice rig(latency);
    Evision::MemorySync memory(rig.endpoint());
    return Bench::measure(kPacketsPerTable, [&] {
        return written(memory.writeTable(kTableCommand, table(), 0)) && rig.device.table(kTableCommand) == table();
    });
}

// As many gaming-brand requests as the table has packets, each carrying the same
// bytes, all queued at once and merged the way a writer of that protocol waits.
Bench::Figure throughBraskQueue(std::chrono::milliseconds latency)
{
    FakeHid::FakeHidBackend fake;
    Emu::BraskDevice device(fake, "/dev/hidraw-brask");
    device.setLatency(latency);
    device.setRecordOutputReports(false);
    Brask::Queue queue(std::make_shared<TransportUsbHid>(FakeHid::endpointOf(device.node()->info(), kReportSize), false));
    QObject context;
    const QByteArray bytes = table();
    return Bench::measure(kPacketsPerTable, [&] {
        QVector<QFuture<WriteResult>> requests;
        for (int offset = 0; offset < kTableSize; offset += kPayload)
            requests << queue.setData(0x62, {}, bytes.mid(offset, kPayload));
        const auto all = UtilsQt::mergeFutures(&context, requests);
        if (!waitFor(all))
            return false;
        for (const auto& result : all.result()) {
            if (!result || !std::holds_alternative<std::monostate>(*result))
                return false;
        }
        return true;
    });
}

void measure(std::chrono::milliseconds latency, int runs)
{
    const double ideal = latency.count() > 0 ? 1000.0 / double(latency.count()) : 0.0;
    const auto median = [runs, latency](Bench::Figure (*stage)(std::chrono::milliseconds)) {
        return Bench::medianOf(runs, [&] { return stage(latency); });
    };
    char title[128];
    std::snprintf(title, sizeof title, "64 KiB table (%d packets), reply latency %lld ms, median of %d runs:",
                  kPacketsPerTable, qlonglong(latency.count()), runs);
    Bench::StageTable stages(title, ideal);
    const Bench::Figure floor = median(rawExchange);
    stages.row("raw exchange, one thread (no floor)", floor);
    stages.row("Evision::QueueNormal, every packet queued", median(queueAlone));
    stages.row("Evision::Ctrl::write (continuation each)", median(throughCtrl));
    const Bench::Figure memory = median(throughMemory);
    stages.row("Evision::Memory::writeTable (retry, merge)", memory);

    std::snprintf(title, sizeof title, "64 KiB table paths, reply latency %lld ms (raw one-thread exchange %.0f packets/s):",
                  qlonglong(latency.count()), floor.perSecond);
    Bench::StageTable paths(title, ideal, Bench::StageTable::Paths);
    paths.row("chip-vendor memory, asynchronous queue", memory);
    paths.row("gaming-brand queue (Brask::Queue)", median(throughBraskQueue));
    paths.row("chip-vendor memory, synchronous queue", median(throughMemorySync));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug records of every packet would dominate the figure.
    Log::setThreshold(Log::Severity::Warning);
    const int runs = Bench::runsFrom(argc, argv);
    using namespace std::chrono_literals;
    measure(0ms, runs);
    measure(1ms, runs);
    return 0;
}
