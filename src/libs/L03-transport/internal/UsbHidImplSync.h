#pragma once

// Blocking HID implementation: one handle, used by the thread that calls
// writeReadSync (the worker of a synchronous queue).
//
// A device that leaves between requests is noticed as the interrupt transport
// notices it: a second handle on the node, opened for input, is watched by the
// process's input poller, which sleeps until the node has a report or hangs up
// and invalidates the transport once a read says the device is gone. The
// reports read there are copies of what the requests' own handle receives, and
// are dropped. Where that handle has no input descriptor, a watch thread reads
// the requests' handle every idleCheckMs while no request runs instead (input
// read there is what the next request would drain anyway). A transport that
// ignores write errors takes a gone device for a passing error, and watches
// nothing. Whichever thread invalidates, the link carries it to the facade's.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportSyncImpl.h"
#include "L03-transport/internal/InputReportFilter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class HidHandle;
class HidInputPoller;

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

    QByteArray writeReadSync(const QByteArray& data, const ITransportSync::Matcher& matcher,
                             const ITransportSync::EarlierReply& earlier) override;
    int maxPacketSize() const override { return m_outputSize; }

protected:
    void onInvalidation() override;

private:
    void watchForDeparture();
    void stopWatching();
    bool tryWrite(const QByteArray& data);
    // One input report of this endpoint within timeoutMs: its length, 0 on
    // time-out, negative on error. Reports of sibling collections are skipped.
    int readReport(QByteArray& buffer, int timeoutMs);
    // Drops the input waiting, offering each report to earlier first.
    void drain(const ITransportSync::EarlierReply& earlier);
    void watchWhileIdle();
    // Reads what waits; true when the read failed because the device is gone.
    bool idleDeviceGone();

    const UsbEndpoint m_endpoint;
    const bool m_ignoreWriteErrors;
    const int m_outputSize;
    const int m_replyTimeoutMs;
    InputReportFilter m_inputFilter;
    std::shared_ptr<HidHandle> m_deviceHandle;

    // The watch through the input poller.
    std::shared_ptr<HidHandle> m_watchHandle;
    std::shared_ptr<HidInputPoller> m_poller;

    // The watch thread, where the node gives no descriptor to wait on.
    const int m_idleCheckMs;
    std::mutex m_handleMutex; // a request, or the idle watch
    std::mutex m_watchMutex;
    std::condition_variable m_watchWake;
    bool m_stopWatch = false;
    std::thread m_idleWatch;
};
