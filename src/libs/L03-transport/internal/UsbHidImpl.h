#pragma once

// Interrupt-report HID implementation: writes output reports on the owner's
// thread; input reports are read by the process's input poller, which sleeps
// until one comes, where the reading handle has an input descriptor (hidraw),
// and otherwise by a reader thread of its own with timed reads.
//
// Two handles on the same path, one per thread, so neither is ever shared. The
// reader hands the reports to the owner's thread through a mailbox, with one
// posted notice for all that arrive until the owner has taken them; input that
// arrives there after invalidation is dropped.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportImpl.h"
#include "L03-transport/internal/InputReportFilter.h"
#include "L03-transport/internal/ReportMailbox.h"

#include <memory>

class HidHandle;
class HidInputPoller;
class UsbHidImplReader;

class UsbHidImpl : public ITransportImpl
{
    Q_OBJECT

public:
    static constexpr int kDefaultOutputSize = 64;
    static constexpr int kWriteAttempts = 3;
    // The third failed write call in a row invalidates.
    static constexpr int kMaxFailedWritesInRow = 2;
    // The read time-out of a reader thread of its own (no input descriptor).
    static constexpr int kDefaultReadTimeoutMs = 70;

    UsbHidImpl(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int readTimeoutMs = kDefaultReadTimeoutMs);
    ~UsbHidImpl() override;

    void write(const QByteArray& data) override;
    int maxPacketSize() const override { return m_outputSize; }

    // For the reader thread; none of these change after construction.
    HidHandle* readerHandle() const { return m_deviceHandleReader.get(); }
    int outputSize() const { return m_outputSize; }
    int readTimeoutMs() const { return m_readTimeoutMs; }
    const InputReportFilter& inputFilter() const { return m_inputFilter; }
    QByteArray devicePath() const { return m_endpoint.path.toLatin1(); }
    // From the reader thread.
    void postReport(const QByteArray& report);

protected:
    void onInvalidation() override;

private:
    // Reports delivered in one turn of the event loop, at most, before other
    // events get theirs.
    static constexpr int kReportsPerTurn = 64;

    void deliverReports();
    void beforeSleep();
    void stopReader();

    const UsbEndpoint m_endpoint;
    const bool m_ignoreWriteErrors;
    const int m_outputSize;
    const int m_readTimeoutMs;
    int m_failedWritesInRow = 0;
    QByteArray m_writeBuffer;
    InputReportFilter m_inputFilter;
    ReportMailbox m_mailbox;
    int m_deliveryDepth = 0; // deliverReports calls on the stack
    std::shared_ptr<HidHandle> m_deviceHandle;
    std::shared_ptr<HidHandle> m_deviceHandleReader;
    std::shared_ptr<HidInputPoller> m_poller;
    std::unique_ptr<UsbHidImplReader> m_reader;
};
