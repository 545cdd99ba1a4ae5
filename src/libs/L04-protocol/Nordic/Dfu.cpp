#include "L04-protocol/Nordic/Dfu.h"

#include <QtEndian>

namespace Nordic::Dfu {

namespace {

template <class T>
std::optional<T> fieldAt(const QByteArray& answer, int offset)
{
    if (offset < 0 || answer.size() < offset + int(sizeof(T)))
        return std::nullopt;
    return qFromLittleEndian<T>(answer.constData() + offset);
}

template <class T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray objectCreate(ObjectType type, quint32 size)
{
    return char(type) + littleEndian(size);
}

QByteArray receiptNotification(quint16 count)
{
    return littleEndian(count);
}

std::optional<quint16> mtu(const QByteArray& answer)
{
    return fieldAt<quint16>(answer, 3);
}

std::optional<Selection> selection(const QByteArray& answer)
{
    const auto maxSize = fieldAt<quint32>(answer, 3);
    const auto offset = fieldAt<quint32>(answer, 7);
    const auto crc = fieldAt<quint32>(answer, 11);
    if (!maxSize || !offset || !crc)
        return std::nullopt;
    return Selection{*maxSize, *offset, *crc};
}

std::optional<quint32> crc(const QByteArray& answer)
{
    return fieldAt<quint32>(answer, 7);
}

} // namespace Nordic::Dfu
