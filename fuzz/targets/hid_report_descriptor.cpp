// The HID report-descriptor parser over any descriptor a device could return:
// it never reads outside the bytes, and what it reports is consistent.

#include "FuzzSupport.h"

#include "platform/hid/HidReportDescriptor.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Hid::HidReportDescriptor> descriptor = Hid::HidReportDescriptor::parse(Fuzz::bytes(data, size));
    if (!descriptor)
        return 0;
    for (const Hid::HidReportDescriptor::Collection& collection : descriptor->collections()) {
        const QVector<quint8>& ids = collection.inputReportIds;
        FUZZ_CHECK(std::is_sorted(ids.begin(), ids.end()));
        FUZZ_CHECK(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
        FUZZ_CHECK(descriptor->find(collection.usagePage, collection.usage) != nullptr);
    }
    return 0;
}
