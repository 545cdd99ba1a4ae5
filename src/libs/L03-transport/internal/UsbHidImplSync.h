#pragma once

// Blocking HID implementation: one handle, used by the thread that calls
// writeReadSync (the worker of a synchronous queue) and, while no request
// runs, by an idle watch of its own that reads it every idleCheckMs so that a
// device gone between requests is noticed (input read there is what the next
// request would drain anyway). Either may invalidate the transport; the link
// carries that to the facade's thread.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportSyncImpl.h"
#include "L03-transport/internal/InputReportFilter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class HidHandle;

class UsbHidImplSync : public ITransportSyncImpl
{
    Q_OBJECT

public:
    static constexpr int kDefaultOutputSize = 64;
    static constexpr int kWriteAttempts = 3;
    static constexpr int kDefaultReplyTimeoutMs = 500;
    static constexpr int kDefaultIdleCheckMs = 500;

    UsbHidImplSync(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int replyTimeoutMs = kDefaultReplyTimeoutMs,
                   int idleCheckMs = kDefaultIdleCheckMs);
    ~UsbHidImplSync() override;

    QByteArray writeReadSync(const QByteArray& data, const ITransportSync::Matcher& matcher) override;
    int maxPacketSize() const override { return m_outputSize; }

private:
    bool tryWrite(const QByteArray& data);
    // One input report of this endpoint within timeoutMs: its length, 0 on
    // time-out, negative on error. Reports of sibling collections are skipped.
    int readReport(QByteArray& buffer, int timeoutMs);
    void drain(QByteArray& buffer);
    void watchWhileIdle();
    // Reads what waits; true when the read failed because the device is gone.
    bool idleDeviceGone();

    const UsbEndpoint m_endpoint;
    const bool m_ignoreWriteErrors;
    const int m_outputSize;
    const int m_replyTimeoutMs;
    InputReportFilter m_inputFilter;
    std::shared_ptr<HidHandle> m_deviceHandle;

    const int m_idleCheckMs;
    std::mutex m_handleMutex; // a request, or the idle watch
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_stopWatch = false;
    std::thread m_idleWatch;
};
