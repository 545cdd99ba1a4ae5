#pragma once

// The client of a Telink bootloader endpoint: an interrupt-report transport
// with a short- or long-report queue over it.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <memory>

namespace Telink {

class Queue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    enum ReportKind { ShortReports = 0, LongReports = 1 };

    // reportKind 0: short reports; anything else: long reports.
    Bootloader(const UsbEndpoint& endpoint, int reportKind);
    ~Bootloader() override;

    const std::shared_ptr<Queue>& queue() const { return m_queue; }

private:
    std::shared_ptr<Queue> m_queue;
};

} // namespace Telink
