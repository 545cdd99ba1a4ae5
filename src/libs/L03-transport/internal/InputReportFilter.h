#pragma once

// Tells a transport's own input reports from those of sibling collections.
//
// A hidraw node delivers every input report of its interface, whatever top-level
// collection it belongs to; Windows opens each collection separately. A transport
// serves one collection, so when the interface numbers its reports it keeps only
// those whose id belongs to that collection. The collection is the one at the
// endpoint's index, numbered as the detector numbers them (HidrawNumbering.h), so
// two collections of one usage on one node each get their own reports; an
// endpoint without an index takes the first collection of its usage. Without a
// readable descriptor, or when the interface numbers nothing, every report passes.

#include "L01-base-types/UsbEndpoint.h"

#include <QByteArray>

#include <bitset>
#include <optional>

class InputReportFilter
{
public:
    // Lets every report pass.
    InputReportFilter() = default;

    // Reads the endpoint's report descriptor through the HID backend.
    static InputReportFilter forEndpoint(const UsbEndpoint& endpoint);
    // From a descriptor already read; logs what it decided.
    static InputReportFilter fromDescriptor(const QByteArray& descriptor, quint16 usagePage, quint16 usage,
                                            std::optional<int> endpointIndex = std::nullopt);

    bool accepts(const unsigned char* report, int length) const;
    bool accepts(const QByteArray& report) const;
    bool filters() const { return m_ids.has_value(); }

private:
    std::optional<std::bitset<256>> m_ids;
};
