// Nordic Secure DFU responses over a real serial port (a pseudo-terminal): one
// chunk, closed by the SLIP end byte, answers each frame written; the first
// input byte chooses the sizes of the init packet and the firmware. The update
// ends in time and reports no more firmware bytes than there are.

#include "ScriptedDevices.h"

#include "L04-protocol/Nordic/Bootloader.h"
#include "platform/serial/SerialPortOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray initPacket(1 + data[0] % 16, '\x11');
    const QByteArray firmware(1 + data[0] * 4, '\x5A');
    Fuzz::ScriptedSerial device(Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    Serial::setLocationResolver([path = device.devicePath()](const QString&) { return path; });
    {
        Nordic::Bootloader client(ComId{QStringLiteral("ttyACM9"), 0x3151, 0x4026, 0}, 50);
        Fuzz::checkProgress(client, firmware.size());
        Fuzz::waitFor(client.writeFirmware(initPacket, firmware));
    }
    Serial::setLocationResolver({});
    return 0;
}
