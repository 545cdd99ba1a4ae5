#include "L03-transport/internal/UsbHidImpl.h"

#include "L03-transport/internal/HidHandle.h"
#include "L03-transport/internal/HidInputPoller.h"
#include "L03-transport/internal/UsbHidImplReader.h"
#include "kits/log/Log.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QScopeGuard>

#include <cstring>
#include <stdexcept>

LOG_MODULE("UsbHidImpl");

UsbHidImpl::UsbHidImpl(const UsbEndpoint& endpoint, bool ignoreWriteErrors, int readTimeoutMs)
    : m_endpoint(endpoint),
      m_ignoreWriteErrors(ignoreWriteErrors),
      m_outputSize(endpoint.maxBufferSize.value_or(kDefaultOutputSize)),
      m_readTimeoutMs(readTimeoutMs),
      m_inputFilter(InputReportFilter::forEndpoint(endpoint))
{
    const QByteArray path = m_endpoint.path.toLatin1();
    m_deviceHandle = HidHandle::open(path, zelModuleLogger, "Connection has been closed for write (UsbHidImpl)");
    m_deviceHandleReader =
        HidHandle::openInput(path, zelModuleLogger, "Connection has been closed for read (UsbHidImpl)");
    if (!m_deviceHandle) {
        LOG_ERROR << "deviceHandle == nullptr!";
    }
    if (!m_deviceHandleReader) {
        LOG_ERROR << "deviceHandleReader == nullptr!";
    }
    if (!m_deviceHandle || !m_deviceHandleReader) {
        // Without both handles the endpoint can neither be written nor read; it
        // is as good as gone, and the device is built anew on a later scan.
        invalidate();
        return;
    }

    LOG_DEBUG << "Starting reader";
    if (m_deviceHandleReader->device().inputDescriptor() >= 0) {
        m_poller = HidInputPoller::shared();
        if (m_poller && !m_poller->isRunning())
            m_poller.reset();
    }
    if (m_poller) {
        m_poller->add(*this, m_deviceHandleReader->device(), m_inputFilter, m_outputSize, path,
                      [this](const QByteArray& report) { postReport(report); });
    } else {
        m_reader = std::make_unique<UsbHidImplReader>(*this);
        connect(m_reader.get(), &UsbHidImplReader::readError, this, &UsbHidImpl::invalidate, Qt::QueuedConnection);
        m_reader->start(QThread::InheritPriority);
    }
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &UsbHidImpl::beforeSleep);
}

UsbHidImpl::~UsbHidImpl()
{
    stopReader();
    m_poller.reset();
    m_deviceHandleReader.reset();
    m_deviceHandle.reset();
}

void UsbHidImpl::write(const QByteArray& data)
{
    // Past the limit of failed writes the device counts as gone while its
    // invalidation is still on its way.
    if (!isValid() || m_failedWritesInRow > kMaxFailedWritesInRow)
        throw std::runtime_error("Device is invalid");
    if (data.size() > m_outputSize) {
        // Never copied past the report: the caller sized the packet wrongly, the
        // device is not at fault, so nothing is counted against it.
        LOG_ERROR << "Packet of " << data.size() << " bytes does not fit the report of " << m_outputSize << " bytes";
        throw std::runtime_error("Packet too long");
    }

    // One report buffer for every write (main thread only): no allocation per request.
    m_writeBuffer.resize(m_outputSize);
    auto* report = reinterpret_cast<unsigned char*>(m_writeBuffer.data());
    std::memcpy(report, data.constData(), static_cast<std::size_t>(data.size()));
    std::memset(report + data.size(), 0, static_cast<std::size_t>(m_outputSize - data.size()));
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        const int result = m_deviceHandle->device().write(report, static_cast<std::size_t>(m_outputSize));
        if (result >= 0 || m_ignoreWriteErrors) {
            m_failedWritesInRow = 0;
            return;
        }
    }

    ++m_failedWritesInRow;
    LOG_ERROR << "Write error occured. Failed writes in a row: " << m_failedWritesInRow;
    if (m_failedWritesInRow > kMaxFailedWritesInRow) {
        LOG_ERROR << "Invalidate device";
        // Not inside this call: its callers up the stack may hold the context
        // objects that the invalidation deletes.
        invalidateLater();
    }
    throw std::runtime_error("Write failed");
}

void UsbHidImpl::onInvalidation()
{
    stopReader();
}

void UsbHidImpl::postReport(const QByteArray& report)
{
    if (m_mailbox.put(report))
        QMetaObject::invokeMethod(this, &UsbHidImpl::deliverReports, Qt::QueuedConnection);
}

void UsbHidImpl::deliverReports()
{
    const QPointer<UsbHidImpl> self(this);
    ++m_deliveryDepth;
    const auto leave = qScopeGuard([&self] {
        if (self)
            --self->m_deliveryDepth;
    });
    for (int delivered = 0; delivered < kReportsPerTurn;) {
        const std::optional<QByteArray> report = m_mailbox.takeOne();
        if (!report) {
            if (!m_mailbox.release())
                return;
            continue;
        }
        if (!isValid())
            return; // the rest is dropped with it
        emit newData(*report);
        if (!self)
            return; // a receiver let the transport go
        ++delivered;
    }
    // The notice stays taken: the rest comes with this one, after other events.
    QMetaObject::invokeMethod(this, &UsbHidImpl::deliverReports, Qt::QueuedConnection);
}

void UsbHidImpl::beforeSleep()
{
    // A receiver of a report runs an event loop of its own: that loop gets the
    // reports from here on, in order, and sleeps only with a notice to come.
    if (m_deliveryDepth > 0 && m_mailbox.release())
        QMetaObject::invokeMethod(this, &UsbHidImpl::deliverReports, Qt::QueuedConnection);
}

void UsbHidImpl::stopReader()
{
    if (m_poller) {
        m_poller->remove(*this);
        return;
    }
    if (!m_reader)
        return;
    // The reader checks the request once per read, so this waits at most one
    // read time-out.
    m_reader->requestInterruption();
    m_reader->wait();
}
