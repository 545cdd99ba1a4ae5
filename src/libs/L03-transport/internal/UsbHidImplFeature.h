#pragma once

// Feature-report HID implementation, on the owner's thread only.
//
// Handles are opened by the first write (and again by a write that finds them
// closed). After each successful write the feature report is read once on the
// next turn of the event loop; with pollInput it is also read on a timer from
// the first write on.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/internal/ITransportImpl.h"

#include <QTimer>

#include <memory>

class HidHandle;

class UsbHidImplFeature : public ITransportImpl
{
    Q_OBJECT

public:
    static constexpr int kDefaultOutputSize = 64;
    static constexpr int kWriteAttempts = 3;
    static constexpr int kMaxFailedWritesInRow = 2;
    static constexpr int kDefaultPollIntervalMs = 10;

    UsbHidImplFeature(const UsbEndpoint& endpoint, bool pollInput, bool ignoreWriteErrors, bool skipReadAfterWrite,
                      int pollIntervalMs = kDefaultPollIntervalMs);
    ~UsbHidImplFeature() override;

    // data carries the report id in its first byte.
    void write(const QByteArray& data) override;
    // Data bytes per report, without the report id.
    int maxPacketSize() const override { return m_outputSize; }

public slots:
    // Reads the feature report once and emits its data without the report id.
    void tryRead();

private:
    void initDevice();
    void releaseHandles();
    int reportSize() const { return m_outputSize + 1; }

    const UsbEndpoint m_endpoint;
    const int m_outputSize;
    const bool m_pollInput;
    const bool m_ignoreWriteErrors;
    const bool m_skipReadAfterWrite;
    int m_failedWritesInRow = 0;
    std::shared_ptr<HidHandle> m_deviceHandle;
    std::shared_ptr<HidHandle> m_deviceHandleReader;
    QTimer m_pollTimer{this};
};
