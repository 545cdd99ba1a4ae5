#include "L03-transport/internal/UsbHidImplSync.h"

#include "L03-transport/internal/HidHandle.h"
#include "L03-transport/internal/HidInputPoller.h"
#include "kits/log/Log.h"

#include <QDeadlineTimer>

#include <cstring>
#include <stdexcept>

LOG_MODULE("UsbHidImplSync");

namespace {
constexpr int kLibraryError = -1;
}

UsbHidImplSync::UsbHidImplSync(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int replyTimeoutMs,
                               int idleCheckMs)
    : m_endpoint(endpoint),
      m_ignoreWriteErrors(ignoreWriteErrors),
      m_outputSize(endpoint.maxBufferSize.value_or(kDefaultOutputSize)),
      m_replyTimeoutMs(replyTimeoutMs),
      m_inputFilter(InputReportFilter::forEndpoint(endpoint)),
      m_idleCheckMs(idleCheckMs)
{
    m_deviceHandle = HidHandle::open(m_endpoint.path.toLatin1(), zelModuleLogger,
                                     "Connection has been closed for read/write (UsbHidImpl)");
    if (!m_deviceHandle) {
        LOG_ERROR << "deviceHandle == nullptr!";
        // Nothing can ever be sent; every request would fail the same way.
        invalidate();
        return;
    }
    if (!m_ignoreWriteErrors)
        watchForDeparture();
}

UsbHidImplSync::~UsbHidImplSync()
{
    stopWatching();
    m_watchHandle.reset();
}

void UsbHidImplSync::watchForDeparture()
{
    const QByteArray path = m_endpoint.path.toLatin1();
    m_watchHandle =
        HidHandle::openInput(path, zelModuleLogger, "Connection has been closed for the watch (UsbHidImplSync)");
    if (m_watchHandle && m_watchHandle->device().inputDescriptor() >= 0) {
        m_poller = HidInputPoller::shared();
        if (m_poller && !m_poller->isRunning())
            m_poller.reset();
    }
    if (m_poller) {
        m_poller->add(*this, m_watchHandle->device(), m_inputFilter, m_outputSize, path);
        return;
    }
    m_watchHandle.reset();
    m_idleWatch = std::thread([this] { watchWhileIdle(); });
}

void UsbHidImplSync::onInvalidation()
{
    // Nothing left to watch for; the reports of a node that stays would only wake the poller.
    if (m_poller)
        m_poller->remove(*this);
}

void UsbHidImplSync::stopWatching()
{
    if (m_poller)
        m_poller->remove(*this);
    if (!m_idleWatch.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_watchMutex);
        m_stopWatch = true;
    }
    m_watchWake.notify_all();
    m_idleWatch.join();
}

void UsbHidImplSync::watchWhileIdle()
{
    std::unique_lock<std::mutex> lock(m_watchMutex);
    while (!m_watchWake.wait_for(lock, std::chrono::milliseconds(m_idleCheckMs), [this] { return m_stopWatch; })) {
        if (!isValid())
            return;
        // While a request runs, its own read notices a device that leaves.
        std::unique_lock<std::mutex> handle(m_handleMutex, std::try_to_lock);
        if (handle.owns_lock() && idleDeviceGone()) {
            invalidate();
            return;
        }
    }
}

bool UsbHidImplSync::idleDeviceGone()
{
    QByteArray buffer(m_outputSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    int result = 0;
    while ((result = m_deviceHandle->device().readTimeout(bytes, static_cast<std::size_t>(buffer.size()), 0)) > 0) {
    }
    if (result == 0)
        return false;
    const QString error = m_deviceHandle->device().lastError();
    LOG_WARNING << "Read error occurred while idle: " << error;
    return Hid::backend().isDeviceGoneError(m_endpoint.path.toLatin1(), error);
}

QByteArray UsbHidImplSync::writeReadSync(const QByteArray& data, const ITransportSync::Matcher& matcher,
                                         const ITransportSync::EarlierReply& earlier)
{
    if (!isValid())
        throw std::runtime_error("Device is invalid (writeReadSync)");
    const std::lock_guard<std::mutex> handle(m_handleMutex);

    drain(earlier);
    if (!tryWrite(data))
        throw std::runtime_error("Write failed");

    QDeadlineTimer deadline(m_replyTimeoutMs);
    int result = 0;
    QByteArray buffer;
    for (;;) {
        buffer = QByteArray(m_outputSize, '\0');
        result = readReport(buffer, static_cast<int>(deadline.remainingTime()));
        if (result <= 0)
            break;
        buffer.truncate(result);
        // A late reply to a request before this one: this one's comes after it.
        const ITransportSync::Earlier taken = earlier ? earlier(buffer, true) : ITransportSync::Earlier::No;
        if (taken == ITransportSync::Earlier::TakenAskAgain) {
            if (!tryWrite(data))
                throw std::runtime_error("Write failed");
            deadline = QDeadlineTimer(m_replyTimeoutMs);
        }
        if (taken != ITransportSync::Earlier::No)
            continue;
        if (!matcher || matcher(data, buffer))
            return buffer;
        LOG_ERROR << "Failed to get valid response";
        return {};
    }
    if (result == 0) {
        LOG_ERROR << "Read timed out";
        return {};
    }

    QString error = m_deviceHandle->device().lastError();
    if (error.isEmpty())
        error = QStringLiteral("Unknown HID error");
    LOG_ERROR << "Read error: " << error;
    if (!m_ignoreWriteErrors && Hid::backend().isDeviceGoneError(m_endpoint.path.toLatin1(), error))
        invalidate();
    throw std::runtime_error("Read failed: " + error.toStdString());
}

void UsbHidImplSync::drain(const ITransportSync::EarlierReply& earlier)
{
    // Input that was waiting before this request answers an earlier one.
    QByteArray buffer(m_outputSize, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    int result = 0;
    while ((result = m_deviceHandle->device().readTimeout(bytes, static_cast<std::size_t>(buffer.size()), 0)) > 0) {
        if (earlier && m_inputFilter.accepts(bytes, result))
            earlier(buffer.left(result), false);
    }
}

int UsbHidImplSync::readReport(QByteArray& buffer, int timeoutMs)
{
    auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int remaining = static_cast<int>(deadline.remainingTime());
        const int result =
            m_deviceHandle->device().readTimeout(bytes, static_cast<std::size_t>(buffer.size()), remaining);
        if (result <= 0 || m_inputFilter.accepts(bytes, result))
            return result;
        if (deadline.hasExpired())
            return 0;
    }
}

bool UsbHidImplSync::tryWrite(const QByteArray& data)
{
    if (data.size() > m_outputSize) {
        LOG_ERROR << "Packet of " << data.size() << " bytes does not fit the report of " << m_outputSize << " bytes";
        return false;
    }
    // Always the whole output report, zero-padded, as the interrupt transport
    // sends it: hidraw passes on exactly the bytes given, and a device refuses a
    // report shorter than its descriptor declares.
    QByteArray report(m_outputSize, '\0');
    std::memcpy(report.data(), data.constData(), static_cast<std::size_t>(data.size()));
    const auto* bytes = reinterpret_cast<const unsigned char*>(report.constData());
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        const int result = m_deviceHandle->device().write(bytes, static_cast<std::size_t>(report.size()));
        if (result != kLibraryError || m_ignoreWriteErrors)
            return true;
    }
    LOG_ERROR << "Write error occured";
    invalidate();
    return false;
}
