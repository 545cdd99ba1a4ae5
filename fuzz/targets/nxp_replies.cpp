// NXP bootloader responses through the real transport and queue: one chunk
// answers each report written (the packet-size query, erase, WriteMemory, each
// data report, reset), the first input byte chooses the image size. The update
// ends in time, reports no more bytes than the image holds, and no data
// report carries more than the packet size the device gave.

#include "ScriptedDevices.h"

#include "L04-protocol/NXP/Bootloader.h"
#include "L04-protocol/NXP/Packets.h"

#include <QtEndian>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray image(1 + data[0] % 64, '\x5A');
    FakeHid::FakeHidBackend backend;
    Fuzz::ScriptedHid device(backend, Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    {
        NXP::Bootloader::Timing timing;
        timing.replyTimeoutMs = 5;
        NXP::Bootloader client(device.endpoint(), timing);
        Fuzz::checkProgress(client, image.size());
        Fuzz::waitFor(client.writeFirmware(image));
        for (const QByteArray& report : device.outputReports()) {
            if (quint8(report.at(0)) == NXP::Packets::DataOut)
                FUZZ_CHECK(qFromLittleEndian<quint16>(report.constData() + 2) <= client.maxPacketSize());
        }
    }
    return 0;
}
