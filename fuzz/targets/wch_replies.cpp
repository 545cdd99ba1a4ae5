// WCH bootloader acknowledgements through the real transport and queue: one
// chunk answers each report written, the first input byte chooses the image
// size. The update ends in time, reports no more bytes than the image holds,
// and resets the device only after the commit went out.

#include "ScriptedDevices.h"

#include "L04-protocol/WCH/Bootloader.h"
#include "L04-protocol/WCH/Commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray image(1 + data[0] % 96, '\x5A');
    FakeHid::FakeHidBackend backend;
    Fuzz::ScriptedHid device(backend, Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    {
        WCH::Bootloader client(device.endpoint(), 5);
        Fuzz::checkProgress(client, image.size());
        Fuzz::waitFor(client.writeFirmware(image));
        const QList<QByteArray> sent = device.outputReports();
        if (!sent.isEmpty() && sent.last() == WCH::resetCmd())
            FUZZ_CHECK(sent.size() >= 2 && sent.at(sent.size() - 2) == WCH::commitCmd());
    }
    return 0;
}
