#pragma once

// Interrupt-report HID implementation: writes output reports on the owner's
// thread and reads input reports on a reader thread of its own.
//
// Two handles on the same path, one per thread, so neither is ever shared. The
// reader hands each report to the owner's thread through a queued signal; input
// that arrives there after invalidation is dropped. A device that answers within
// microseconds is waited for before the owner's thread sleeps (QuickReplyWait).

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportImpl.h"
#include "L03-transport/internal/InputReportFilter.h"
#include "L03-transport/internal/QuickReplyWait.h"

#include <memory>

class HidHandle;
class UsbHidImplReader;

class UsbHidImpl : public ITransportImpl
{
    Q_OBJECT

public:
    static constexpr int kDefaultOutputSize = 64;
    static constexpr int kWriteAttempts = 3;
    // The third failed write call in a row invalidates.
    static constexpr int kMaxFailedWritesInRow = 2;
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
    QuickReplyWait& replyWait() { return m_replyWait; }

protected:
    void onInvalidation() override;

private slots:
    void onReaderData(const QByteArray& buffer);

private:
    void stopReader();

    const UsbEndpoint m_endpoint;
    const bool m_ignoreWriteErrors;
    const int m_outputSize;
    const int m_readTimeoutMs;
    int m_failedWritesInRow = 0;
    QByteArray m_writeBuffer;
    InputReportFilter m_inputFilter;
    QuickReplyWait m_replyWait;
    std::shared_ptr<HidHandle> m_deviceHandle;
    std::shared_ptr<HidHandle> m_deviceHandleReader;
    std::unique_ptr<UsbHidImplReader> m_reader;
};
