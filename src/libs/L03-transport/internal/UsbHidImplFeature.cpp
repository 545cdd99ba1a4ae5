#include "L03-transport/internal/UsbHidImplFeature.h"

#include "L03-transport/internal/HidHandle.h"
#include "kits/log/Log.h"

#include <cstring>
#include <stdexcept>

LOG_MODULE("UsbHidImplFeature");

namespace {
constexpr int kLibraryError = -1;
}

UsbHidImplFeature::UsbHidImplFeature(const UsbEndpoint& endpoint, bool pollInput, bool ignoreWriteErrors,
                                     bool skipReadAfterWrite, int pollIntervalMs)
    : m_endpoint(endpoint),
      m_outputSize(endpoint.maxBufferSize.value_or(kDefaultOutputSize)),
      m_pollInput(pollInput),
      m_ignoreWriteErrors(ignoreWriteErrors),
      m_skipReadAfterWrite(skipReadAfterWrite)
{
    // Connected once here: initDevice runs again after a reopen and must not
    // add a second connection (each would read the report once more per tick).
    m_pollTimer.setInterval(pollIntervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &UsbHidImplFeature::tryRead);

    // Only a test that the path opens; the handles come with the first write.
    if (!Hid::backend().open(m_endpoint.path.toLatin1())) {
        LOG_ERROR << "Failed to open hid device with path " << m_endpoint.path;
    }
}

UsbHidImplFeature::~UsbHidImplFeature()
{
    m_pollTimer.stop();
    releaseHandles();
}

void UsbHidImplFeature::releaseHandles()
{
    m_deviceHandle.reset();
    m_deviceHandleReader.reset();
}

void UsbHidImplFeature::initDevice()
{
    LOG_DEBUG << "initDevice";
    m_pollTimer.stop();
    releaseHandles();

    const QByteArray path = m_endpoint.path.toLatin1();
    m_deviceHandle =
        HidHandle::open(path, zelModuleLogger, "Connection has been closed for write (UsbHidImplFeature)");
    if (!m_deviceHandle) {
        LOG_ERROR << "deviceHandle == nullptr!";
    }
    m_deviceHandleReader =
        HidHandle::open(path, zelModuleLogger, "Connection has been closed for read (UsbHidImplFeature)");
    if (!m_deviceHandleReader) {
        LOG_ERROR << "deviceHandleReader == nullptr!";
    }
    if (!m_deviceHandle || !m_deviceHandleReader) {
        // Half a connection is no connection: the next write opens both again.
        releaseHandles();
        return;
    }
    if (m_pollInput)
        m_pollTimer.start();
}

void UsbHidImplFeature::tryRead()
{
    if (!isValid() || !m_deviceHandleReader)
        return;
    QByteArray buffer(reportSize(), '\0'); // report id 0 first
    const int result = m_deviceHandleReader->device().getFeatureReport(
        reinterpret_cast<unsigned char*>(buffer.data()), static_cast<std::size_t>(buffer.size()));
    if (result < 0) {
        LOG_WARNING << "Read feature error occured = " << result;
        return;
    }
    if (result == 0)
        return;
    buffer.truncate(result);
    emit newData(buffer.mid(1));
}

void UsbHidImplFeature::write(const QByteArray& data)
{
    if (!m_deviceHandle && !m_deviceHandleReader)
        initDevice();
    // Past the limit of failed writes the device counts as gone while its
    // invalidation is still on its way.
    if (!isValid() || m_failedWritesInRow > kMaxFailedWritesInRow)
        throw std::runtime_error("Device is invalid");
    if (data.size() > reportSize()) {
        LOG_ERROR << "Packet of " << data.size() << " bytes does not fit the feature report of " << reportSize()
                  << " bytes";
        throw std::runtime_error("Packet too long");
    }

    QByteArray buffer(reportSize(), '\0');
    std::memcpy(buffer.data(), data.constData(), static_cast<std::size_t>(data.size()));
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData());
    int result = kLibraryError;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        // A path that did not open counts as a failed write; the library never
        // sees a handle that is not there.
        result = m_deviceHandle
                     ? m_deviceHandle->device().sendFeatureReport(bytes, static_cast<std::size_t>(buffer.size()))
                     : kLibraryError;
        if (result == reportSize() || m_ignoreWriteErrors) {
            m_failedWritesInRow = 0;
            if (!m_skipReadAfterWrite)
                QMetaObject::invokeMethod(this, &UsbHidImplFeature::tryRead, Qt::QueuedConnection);
            return;
        }
    }

    ++m_failedWritesInRow;
    if (result == kLibraryError) {
        LOG_ERROR << "Write error occured (-1). Failed writes in a row: " << m_failedWritesInRow;
    } else {
        LOG_ERROR << "Wrong amount written: " << result << " (" << reportSize()
                  << " expected). Failed writes in a row: " << m_failedWritesInRow;
    }
    if (m_failedWritesInRow > kMaxFailedWritesInRow) {
        LOG_ERROR << "Invalidate device";
        // Not inside this call: its callers up the stack may hold the context
        // objects that the invalidation deletes.
        invalidateLater();
    }
    throw std::runtime_error(result == kLibraryError ? "Write failed" : "Write failed (wrong amount written)");
}
