// What one lost reply costs, with the program's own time-outs: the chip-vendor
// table memory over the asynchronous queue (its default 1.5 s) and over the
// synchronous queue (the blocking transport's default 0.5 s), each over an
// emulated keyboard. A request whose reply the keyboard loses
// waits for its time-out; the figures say what it took and what each of the
// three alike requests after it took (a profile index write, a lighting
// header write, a read-back of the header), once right after the loss, once
// after a pause in which nothing is answered (--gap-ms, default 5500: the
// queues owe the lost reply for as many answers to other requests as their
// memory keeps, however long they wait), and once after that many answers.
//
//   build/release/bench/bench_LostReplyCost [--gap-ms N]

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Common/LateReplies.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "RunUntilFinished.h"
#include "hid/FakeEndpoint.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr quint8 kReadCommand = 0x05;
constexpr quint8 kWriteCommand = 0x06;
constexpr int kIndexOffset = 0;
constexpr int kHeaderOffset = 1;
constexpr int kHeaderSize = 9;
constexpr int kOtherOffset = 200;

struct Keyboard
{
    explicit Keyboard(bool synchronous) : device(fake, "/dev/hidraw-bench", {})
    {
        device.setTable(kReadCommand, QByteArray(256, '\0'));
        const UsbEndpoint endpoint = FakeHid::endpointOf(device.node()->info(), 64);
        if (synchronous) {
            memory = std::make_shared<Evision::MemorySync>(std::make_shared<Evision::QueueSync>(
                std::make_shared<TransportUsbHidSync>(endpoint, false)));
        } else {
            auto transport = std::make_shared<TransportUsbHid>(endpoint, false);
            memory = std::make_shared<Evision::Memory>(
                std::make_shared<Evision::Ctrl>(std::make_shared<Evision::QueueNormal>(transport)));
        }
        memory->setProtocolContext(ProtocolContext());
    }

    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device;
    std::shared_ptr<Evision::IMemory> memory;
};

using Request = std::function<QFuture<ProtocolUtilities::WriteResult>(Evision::IMemory&, int k)>;

template <class T>
double timed(const QFuture<T>& future)
{
    QElapsedTimer clock;
    clock.start();
    runUntilFinished(future, std::chrono::seconds(30));
    return double(clock.nsecsElapsed()) / 1e6;
}

bool isRequest(const QByteArray& report, quint8 command, int offset)
{
    return report.size() > 6 && quint8(report.at(3)) == command &&
           (quint8(report.at(5)) | (quint8(report.at(6)) << 8)) == offset;
}

void row(const char* keyboard, const char* what, bool synchronous, quint8 command, int offset, bool read, int gapMs)
{
    Keyboard board(synchronous);
    const auto send = [&](int k) -> double {
        if (read)
            return timed(board.memory->readTable(kReadCommand, kHeaderSize, offset));
        const QByteArray data = offset == kIndexOffset ? QByteArray(1, char(k % 3)) : QByteArray(kHeaderSize, char(k));
        return timed(board.memory->writeTable(kWriteCommand, data, offset));
    };
    const double clean = send(0);
    board.device.injectFault(FakeHid::Fault::DropReply, 1,
                             [command, offset](const QByteArray& report) { return isRequest(report, command, offset); });
    const double lost = send(1);
    double after[3];
    for (int k = 0; k < 3; ++k)
        after[k] = send(2 + k);
    std::printf("%-6s %-22s no loss %7.1f ms | lost %7.1f ms | next three %7.1f %7.1f %7.1f ms", keyboard, what, clean,
                lost, after[0], after[1], after[2]);
    board.device.injectFault(FakeHid::Fault::DropReply, 1,
                             [command, offset](const QByteArray& report) { return isRequest(report, command, offset); });
    send(5);
    QThread::msleep(gapMs);
    std::printf(" | %d ms later %7.1f ms", gapMs, send(6));
    // Other requests answered: reads of another place in the table.
    for (int k = 0; k < LateReplies::kOwedReplies; ++k)
        timed(board.memory->readTable(kReadCommand, 1, kOtherOffset));
    std::printf(" | %d answers later %7.1f ms\n", LateReplies::kOwedReplies, send(7));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Log::setThreshold(Log::Severity::Critical);
    int gapMs = 5500;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--gap-ms"));
    if (at >= 0 && at + 1 < args.size())
        gapMs = args.at(at + 1).toInt();

    for (const bool synchronous : {false, true}) {
        const char* keyboard = synchronous ? "sync" : "async";
        row(keyboard, "profile index write", synchronous, kWriteCommand, kIndexOffset, false, gapMs);
        row(keyboard, "lighting header write", synchronous, kWriteCommand, kHeaderOffset, false, gapMs);
        row(keyboard, "header read-back", synchronous, kReadCommand, kHeaderOffset, true, gapMs);
    }
    return 0;
}
