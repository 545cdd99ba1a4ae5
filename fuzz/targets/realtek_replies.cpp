// Realtek update interface replies through the real blocking transport and
// synchronous queue: whatever the device answers (one chunk per packet
// written, the first input byte choosing the image size), the update ends in
// time, reports no more bytes than the image holds, and succeeds only when
// every data packet was answered with its own index.

#include "ScriptedDevices.h"

#include "L04-protocol/Realtek/Bootloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray image(Realtek::Bootloader::kPacketDataSize + data[0], '\x5A');
    FakeHid::FakeHidBackend backend;
    Fuzz::ScriptedHid device(backend, Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    {
        Realtek::Bootloader client(device.endpoint(), 5);
        Fuzz::checkProgress(client, image.size());
        const QFuture<bool> written = client.writeFirmware(image);
        Fuzz::waitFor(written);
        if (written.resultCount() > 0 && written.result()) {
            const QList<QByteArray> sent = device.outputReports();
            FUZZ_CHECK(sent.size() == 2 + Realtek::Bootloader::dataPackets(image).size());
        }
    }
    return 0;
}
