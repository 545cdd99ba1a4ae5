#pragma once

// What a HID report descriptor says about its top-level collections: their
// usage and the report ids of their input reports.
//
// On Linux one hidraw node carries every collection of an interface, so a
// transport that serves one collection needs these ids to tell its own input
// reports from those of its siblings.

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <optional>

namespace Hid {

class HidReportDescriptor
{
public:
    struct Collection
    {
        quint16 usagePage = 0;
        quint16 usage = 0;
        QVector<quint8> inputReportIds; // ascending, without repeats; 0 stands for "no id"
    };

    // Empty when the descriptor is cut short or nests its collections wrongly.
    static std::optional<HidReportDescriptor> parse(const QByteArray& descriptor);

    // True when any report of the interface is numbered; only then does every
    // input report begin with its report id.
    bool usesReportIds() const { return m_usesReportIds; }
    const QVector<Collection>& collections() const { return m_collections; }
    // The first top-level collection with this usage.
    const Collection* find(quint16 usagePage, quint16 usage) const;

private:
    bool m_usesReportIds = false;
    QVector<Collection> m_collections;
};

} // namespace Hid
