#include "L06-device-features/DeviceFeatures/Macros/MacroTable.h"

#include "DeviceKeys/ActionRemaps.h"

#include <QtEndian>

#include <algorithm>

namespace {

void putU16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar*>(bytes.data() + at));
}

void appendU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

int recordSize(const ActionData& macro)
{
    return MacroTable::kRecordHeaderSize + MacroTable::kEventSize * macro.keySequence().size();
}

} // namespace

QByteArray MacroTable::emptyHeader()
{
    QByteArray header(kHeaderSize, '\0');
    putU16(header, 0, kMagic);
    return header;
}

int MacroTable::footprint(int eventCount)
{
    return kIndexEntrySize + kRecordHeaderSize + kEventSize * eventCount;
}

MacroTable MacroTable::build(const QList<ActionData>& macros, int room)
{
    room = std::clamp(room, kHeaderSize, kMaxUsedSize);
    MacroTable table;

    // The longest run of whole records that fits, index entries included.
    int size = kHeaderSize;
    int count = 0;
    for (const ActionData& macro : macros) {
        const int next = size + kIndexEntrySize + recordSize(macro);
        if (next > room)
            break;
        size = next;
        ++count;
    }
    for (int i = count; i < macros.size(); ++i)
        table.leftOut << macros.at(i).title;

    putU16(table.image, 0, kMagic);
    putU16(table.image, 2, quint16(size));
    putU16(table.image, 4, quint16(count));
    table.usedSize = size;
    table.macroCount = count;

    QByteArray records;
    int recordOffset = kHeaderSize + kIndexEntrySize * count;
    for (int i = 0; i < count; ++i) {
        const KeySequence sequence = macros.at(i).keySequence();
        putU16(table.image, kHeaderSize + kIndexEntrySize * i, quint16(recordOffset));
        appendU16(records, quint16(sequence.size()));
        appendU16(records, 0);
        for (const KeySequenceEvent& event : sequence) {
            appendU16(records, quint16(std::clamp(event.delay, kMinDelay, kMaxDelay)));
            records.append(char(ActionRemaps::keyEventToCode(event.event)));
            records.append(char(ActionRemaps::keyToCode(event.key)));
        }
        recordOffset += recordSize(macros.at(i));
    }
    table.image.replace(kHeaderSize + kIndexEntrySize * count, records.size(), records);
    return table;
}
