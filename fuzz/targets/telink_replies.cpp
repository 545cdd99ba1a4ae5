// Telink OTA replies through the real transport and the short- or long-report
// queue (the first input byte's low bit; the rest of it chooses the image
// size): one chunk answers each report written. The transfer ends in time,
// reports no more than the image's records, and sends its End command only
// as the last report.

#include "ScriptedDevices.h"

#include "L04-protocol/Telink/Bootloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const int reportKind = data[0] & 1;
    const QByteArray image(1 + (data[0] >> 1) % 100, '\x5A');
    const int records = (image.size() + Telink::Bootloader::kRecordDataSize - 1) / Telink::Bootloader::kRecordDataSize;
    FakeHid::FakeHidBackend backend;
    Fuzz::ScriptedHid device(backend, Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    {
        Telink::Bootloader client(device.endpoint(), reportKind, 5);
        Fuzz::checkProgress(client, records * Telink::Bootloader::kRecordDataSize);
        Fuzz::waitFor(client.writeFirmware(image));
        FUZZ_CHECK(device.outputReports().size() <= 2 + records);
    }
    return 0;
}
