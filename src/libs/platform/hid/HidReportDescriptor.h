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

    // One record of the interface as hidapi's hidraw backend enumerates it: one
    // per Collection item that a Usage item opens, nested collections included,
    // in descriptor order. Its position among the records is the collection's
    // endpoint index (HidrawNumbering.h); its reports are those of the top-level
    // collection it lies in.
    struct Record
    {
        quint16 usagePage = 0;
        quint16 usage = 0;
        int collection = 0; // index into collections()
    };

    // Empty when the descriptor is cut short or nests its collections wrongly.
    static std::optional<HidReportDescriptor> parse(const QByteArray& descriptor);

    // True when any report of the interface is numbered; only then does every
    // input report begin with its report id.
    bool usesReportIds() const { return m_usesReportIds; }
    const QVector<Collection>& collections() const { return m_collections; }
    const QVector<Record>& records() const { return m_records; }
    // The first top-level collection with this usage.
    const Collection* find(quint16 usagePage, quint16 usage) const;
    // The top-level collection of the record at endpointIndex, when that record
    // has this usage.
    const Collection* findAt(int endpointIndex, quint16 usagePage, quint16 usage) const;

private:
    bool m_usesReportIds = false;
    QVector<Collection> m_collections;
    QVector<Record> m_records;
};

} // namespace Hid
