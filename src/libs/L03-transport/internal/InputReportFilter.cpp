#include "L03-transport/internal/InputReportFilter.h"

#include "kits/log/Log.h"
#include "platform/hid/HidBackend.h"
#include "platform/hid/HidReportDescriptor.h"

LOG_MODULE("InputReportFilter");

InputReportFilter InputReportFilter::forEndpoint(const UsbEndpoint& endpoint)
{
    const std::optional<QByteArray> descriptor = Hid::backend().reportDescriptor(endpoint.path.toLatin1());
    if (!descriptor) {
        LOG_DEBUG << "No report descriptor for " << endpoint.path << ", every input report is taken";
        return {};
    }
    return fromDescriptor(*descriptor, endpoint.usagePage, endpoint.usage, endpoint.endpointIndex);
}

InputReportFilter InputReportFilter::fromDescriptor(const QByteArray& descriptor, quint16 usagePage, quint16 usage,
                                                    std::optional<int> endpointIndex)
{
    const std::optional<Hid::HidReportDescriptor> parsed = Hid::HidReportDescriptor::parse(descriptor);
    if (!parsed) {
        LOG_WARNING << "Malformed report descriptor (" << descriptor.size() << " bytes), every input report is taken";
        return {};
    }
    if (!parsed->usesReportIds())
        return {};
    const Hid::HidReportDescriptor::Collection* collection = nullptr;
    if (endpointIndex) {
        collection = parsed->findAt(*endpointIndex, usagePage, usage);
        if (!collection) {
            LOG_WARNING << "Collection " << *endpointIndex << " of the report descriptor does not have usage page 0x"
                        << Log::raw(QString::number(usagePage, 16)) << " and usage 0x"
                        << Log::raw(QString::number(usage, 16)) << ", taking the first collection that has";
        }
    }
    if (!collection)
        collection = parsed->find(usagePage, usage);
    if (!collection) {
        LOG_WARNING << "No collection with usage page 0x" << Log::raw(QString::number(usagePage, 16)) << " and usage 0x"
                    << Log::raw(QString::number(usage, 16)) << " in the report descriptor, every input report is taken";
        return {};
    }
    InputReportFilter filter;
    filter.m_ids.emplace();
    for (quint8 id : collection->inputReportIds)
        filter.m_ids->set(id);
    return filter;
}

bool InputReportFilter::accepts(const unsigned char* report, int length) const
{
    if (!m_ids)
        return true;
    return length > 0 && m_ids->test(report[0]);
}

bool InputReportFilter::accepts(const QByteArray& report) const
{
    return accepts(reinterpret_cast<const unsigned char*>(report.constData()), report.size());
}
