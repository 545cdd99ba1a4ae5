#include "L04-protocol/RZ/Commands.h"

namespace RZ {

QByteArray bootloaderEntryPacket()
{
    QByteArray packet(kEntryPacketSize, '\0');
    packet[0] = char(kEntryCommand);
    for (int i = 0; i < int(kEntryGuard.size()); ++i)
        packet[1 + i] = char(kEntryGuard[size_t(i)]);
    packet[7] = char(kEntryCheckByte);
    return packet;
}

} // namespace RZ
