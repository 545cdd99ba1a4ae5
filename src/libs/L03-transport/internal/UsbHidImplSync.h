#pragma once

// Blocking HID implementation: one handle, used only by the thread that calls
// writeReadSync (the worker of a synchronous queue). It may invalidate itself
// on that thread; the link carries that to the facade's thread.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportSyncImpl.h"
#include "L03-transport/internal/InputReportFilter.h"

#include <memory>

class HidHandle;

class UsbHidImplSync : public ITransportSyncImpl
{
    Q_OBJECT

public:
    static constexpr int kDefaultOutputSize = 64;
    static constexpr int kWriteAttempts = 3;
    static constexpr int kDefaultReplyTimeoutMs = 500;

    UsbHidImplSync(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int replyTimeoutMs = kDefaultReplyTimeoutMs);
    ~UsbHidImplSync() override;

    QByteArray writeReadSync(const QByteArray& data, const ITransportSync::Matcher& matcher) override;
    int maxPacketSize() const override { return m_outputSize; }

private:
    bool tryWrite(const QByteArray& data);
    // One input report of this endpoint within timeoutMs: its length, 0 on
    // time-out, negative on error. Reports of sibling collections are skipped.
    int readReport(QByteArray& buffer, int timeoutMs);
    void drain(QByteArray& buffer);

    const UsbEndpoint m_endpoint;
    const bool m_ignoreWriteErrors;
    const int m_outputSize;
    const int m_replyTimeoutMs;
    InputReportFilter m_inputFilter;
    std::shared_ptr<HidHandle> m_deviceHandle;
};
