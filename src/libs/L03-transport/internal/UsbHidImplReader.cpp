#include "L03-transport/internal/UsbHidImplReader.h"

#include "L03-transport/internal/HidHandle.h"
#include "L03-transport/internal/UsbHidImpl.h"
#include "kits/log/Log.h"

LOG_MODULE("UsbHidImpl");

UsbHidImplReader::UsbHidImplReader(UsbHidImpl& owner) : m_owner(owner) {}

void UsbHidImplReader::run()
{
    Hid::Device& device = m_owner.readerHandle()->device();
    const InputReportFilter& filter = m_owner.inputFilter();
    const int outputSize = m_owner.outputSize();
    const int timeoutMs = m_owner.readTimeoutMs();

    while (!isInterruptionRequested()) {
        m_readBuffer.resize(outputSize);
        auto* bytes = reinterpret_cast<unsigned char*>(m_readBuffer.data());
        const int result = device.readTimeout(bytes, static_cast<std::size_t>(outputSize), timeoutMs);
        if (result > 0) {
            if (!filter.accepts(bytes, result))
                continue; // a sibling collection's report, not ours
            m_readBuffer.resize(result);
            // The posted copy is shared; the next resize detaches this buffer.
            m_owner.postReport(m_readBuffer);
            continue;
        }
        if (result == 0)
            continue;

        const QString error = device.lastError();
        LOG_WARNING << "Read error occured: " << error;
        if (Hid::backend().isDeviceGoneError(m_owner.devicePath(), error))
            emit readError();
        break;
    }
}
