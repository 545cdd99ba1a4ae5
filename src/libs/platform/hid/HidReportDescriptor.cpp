#include "platform/hid/HidReportDescriptor.h"

#include <algorithm>
#include <vector>

namespace Hid {
namespace {

// Item prefixes (HID 1.11, 6.2.2): size in bits 0-1, type in bits 2-3, tag in 4-7.
enum ItemType : quint8 { Main = 0, Global = 1, Local = 2 };
constexpr quint8 kLongItemPrefix = 0xFE;

constexpr quint8 kMainInput = 0x8;
constexpr quint8 kMainCollection = 0xA;
constexpr quint8 kMainEndCollection = 0xC;

constexpr quint8 kGlobalUsagePage = 0x0;
constexpr quint8 kGlobalReportId = 0x8;
constexpr quint8 kGlobalPush = 0xA;
constexpr quint8 kGlobalPop = 0xB;

constexpr quint8 kLocalUsage = 0x0;

struct GlobalState
{
    quint16 usagePage = 0;
    quint8 reportId = 0;
};

quint32 itemValue(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint32(quint8(bytes[offset + i])) << (8 * i);
    return value;
}

} // namespace

std::optional<HidReportDescriptor> HidReportDescriptor::parse(const QByteArray& bytes)
{
    HidReportDescriptor result;
    GlobalState global;
    std::vector<GlobalState> pushed;
    // Local state, cleared by every main item. A flag and a value rather than
    // an optional: GCC takes the optional's value, read only when engaged, for
    // one that may be read uninitialised.
    bool hasFirstUsage = false;
    quint32 firstUsage = 0;
    int depth = 0;
    Collection* open = nullptr; // the top-level collection being read

    int pos = 0;
    while (pos < bytes.size()) {
        const quint8 prefix = quint8(bytes[pos]);
        if (prefix == kLongItemPrefix) {
            // Long items carry no data we need; skip them whole.
            if (pos + 2 >= bytes.size())
                return std::nullopt;
            pos += 3 + quint8(bytes[pos + 1]);
            if (pos > bytes.size())
                return std::nullopt;
            continue;
        }
        const int size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        const quint8 type = (prefix >> 2) & 0x03;
        const quint8 tag = prefix >> 4;
        if (pos + 1 + size > bytes.size())
            return std::nullopt;
        const quint32 value = itemValue(bytes, pos + 1, size);
        pos += 1 + size;

        if (type == Global) {
            if (tag == kGlobalUsagePage) {
                global.usagePage = quint16(value);
            } else if (tag == kGlobalReportId) {
                global.reportId = quint8(value);
                result.m_usesReportIds = true;
            } else if (tag == kGlobalPush) {
                pushed.push_back(global);
            } else if (tag == kGlobalPop) {
                if (pushed.empty())
                    return std::nullopt;
                global = pushed.back();
                pushed.pop_back();
            }
            continue;
        }
        if (type == Local) {
            if (tag == kLocalUsage && !hasFirstUsage) {
                firstUsage = size == 4 ? value : (quint32(global.usagePage) << 16) | (value & 0xFFFF);
                hasFirstUsage = true;
            }
            continue;
        }
        if (type != Main)
            continue;

        if (tag == kMainCollection) {
            if (depth == 0) {
                const quint32 usage = hasFirstUsage ? firstUsage : quint32(global.usagePage) << 16;
                result.m_collections.append({quint16(usage >> 16), quint16(usage & 0xFFFF), {}});
                open = &result.m_collections.last();
            }
            if (hasFirstUsage) {
                result.m_records.append(
                    {quint16(firstUsage >> 16), quint16(firstUsage & 0xFFFF), int(result.m_collections.size()) - 1});
            }
            ++depth;
        } else if (tag == kMainEndCollection) {
            if (depth == 0)
                return std::nullopt;
            if (--depth == 0)
                open = nullptr;
        } else if (tag == kMainInput && open) {
            QVector<quint8>& ids = open->inputReportIds;
            const auto at = std::lower_bound(ids.begin(), ids.end(), global.reportId);
            if (at == ids.end() || *at != global.reportId)
                ids.insert(at, global.reportId);
        }
        hasFirstUsage = false;
    }
    if (depth != 0)
        return std::nullopt;
    return result;
}

const HidReportDescriptor::Collection* HidReportDescriptor::find(quint16 usagePage, quint16 usage) const
{
    for (const Collection& collection : m_collections) {
        if (collection.usagePage == usagePage && collection.usage == usage)
            return &collection;
    }
    return nullptr;
}

const HidReportDescriptor::Collection* HidReportDescriptor::findAt(int endpointIndex, quint16 usagePage,
                                                                   quint16 usage) const
{
    if (endpointIndex < 0 || endpointIndex >= m_records.size())
        return nullptr;
    const Record& record = m_records.at(endpointIndex);
    if (record.usagePage != usagePage || record.usage != usage)
        return nullptr;
    return &m_collections.at(record.collection);
}

} // namespace Hid
