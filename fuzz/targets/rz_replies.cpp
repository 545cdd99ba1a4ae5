// RZ bootloader feature reports through the real feature-report transports and
// queues: the body goes out on the data connection, the closing block on the
// command connection, whose report read back is the next chunk of the input
// (the first input byte chooses the image size). Both end in time and the
// progress never passes the body.

#include "ScriptedDevices.h"

#include "L04-protocol/RZ/Bootloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray image(RZ::Bootloader::kClosingBlockSize + 1 + data[0], '\x5A');
    FUZZ_CHECK(RZ::Bootloader::imageProblem(image).isEmpty());
    const QByteArray body = image.left(image.size() - RZ::Bootloader::kClosingBlockSize);
    FakeHid::FakeHidBackend backend;
    Fuzz::ScriptedHid device(backend, Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    {
        RZ::Bootloader client(device.endpoint(), 5);
        Fuzz::checkProgress(client, body.size());
        Fuzz::waitFor(client.writeFirmware(body));
        Fuzz::waitFor(client.finish(image.right(RZ::Bootloader::kClosingBlockSize)));
    }
    return 0;
}
