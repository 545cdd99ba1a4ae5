#pragma once

// The packets of Nordic's Secure DFU as this program speaks them: the opcodes
// it sends, the object types, and the fields it reads from the answers (all
// little-endian, at fixed offsets of the whole answer, 60 <opcode> 01 first).
// A reader gives nothing for an answer too short to hold its fields.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace Nordic::Dfu {

enum Opcode : quint8 {
    ObjectCreate = 0x01,
    ReceiptNotificationSet = 0x02,
    CrcGet = 0x03,
    ObjectExecute = 0x04,
    ObjectSelect = 0x06,
    MtuGet = 0x07,
    ObjectWrite = 0x08,
    Ping = 0x09,
};

enum ObjectType : quint8 {
    CommandObject = 1, // the init packet (".dat")
    DataObject = 2,    // the firmware image (".bin")
};

constexpr quint8 kPingId = 0x01;

// What Object Select reports of an object type.
struct Selection
{
    quint32 maxSize = 0; // of one object
    quint32 offset = 0;  // bytes the device holds
    quint32 crc = 0;     // CRC-32 of those bytes
};

// Parameters of the requests.
QByteArray objectCreate(ObjectType type, quint32 size);
QByteArray receiptNotification(quint16 count);

// Fields of the answers.
std::optional<quint16> mtu(const QByteArray& answer);
std::optional<Selection> selection(const QByteArray& answer);
std::optional<quint32> crc(const QByteArray& answer);

} // namespace Nordic::Dfu
