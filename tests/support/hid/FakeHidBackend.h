#pragma once

// A HID backend for tests: emulated interfaces behind the same seam as hidapi.
//
//   FakeHidBackend fake;                       // installs itself, uninstalls on destruction
//   auto node = fake.addInterface(info, "container-1");
//   node->setOutputHandler([&](const QByteArray& report) { node->pushInput(reply); });
//
// Each node keeps a queue of input reports that readers take with time-outs, and
// knobs for the failures a real device shows: open failures, failed or short
// writes, read errors (gone or passing) and reply latency. Device emulators sit
// on top and answer through the output handlers.

#include "platform/hid/HidBackend.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <optional>

namespace FakeHid {

// The error text of a read from a device that is gone (what hidraw reports on unplug).
inline const QString kGoneErrorText = QStringLiteral("hid_read_timeout: unexpected poll error (device disconnected)");

class Node
{
public:
    using Clock = std::chrono::steady_clock;
    using ReportHandler = std::function<void(const QByteArray& report)>;
    using FeatureGetter = std::function<QByteArray(quint8 reportId, int length)>;

    Node(Hid::DeviceInfo info, QString containerId);

    const Hid::DeviceInfo& info() const { return m_info; }
    QString containerId() const;
    void setContainerId(const QString& id);

    // Behaviour. Handlers run on the thread that writes (under no lock of the node);
    // they must not hold the node strongly, or it never dies.
    void setOutputHandler(ReportHandler handler);
    void setFeatureHandler(ReportHandler handler);
    void setFeatureGetter(FeatureGetter getter);

    // Input: delivered after the node's latency, in order, to every open handle
    // (each has its own copy and holds at most kHandleBufferReports unread ones,
    // dropping newer reports beyond that, as with hidraw); pushed while none is
    // open, it waits for the next handle that opens.
    void pushInput(const QByteArray& report);
    void setLatency(std::chrono::milliseconds latency);

    // Failure knobs.
    void setOpenFails(bool fails);               // open() returns null
    void failNextWrites(int count);              // the next writes return -1
    void setShortWrites(bool shortWrites);       // writes return one byte less than given
    void failNextRead(const QString& errorText); // the next read returns -1 with this text
    void setGone(bool gone);                     // reads fail with kGoneErrorText, writes fail
    bool isGone() const;
    void setContainerIdUnreadable(bool unreadable);
    bool containerIdUnreadable() const;
    // The interface's report descriptor; without one the backend reports none.
    void setReportDescriptor(const QByteArray& descriptor);
    std::optional<QByteArray> reportDescriptor() const;

    // Counters and logs for assertions.
    int openCount() const;
    int openHandles() const;
    QList<QByteArray> writtenReports() const;
    QList<QByteArray> writtenFeatureReports() const;
    int readCalls() const;
    static constexpr std::size_t kHandleBufferReports = 64;

    // Input reports pushed that no open handle has taken yet.
    int pendingInputs() const;

private:
    struct Pending
    {
        Clock::time_point due;
        QByteArray report;
    };

public:
    using HandleQueue = std::deque<Pending>;

    // Used by the fake device handles.
    int write(const unsigned char* data, std::size_t length, bool feature);
    int read(HandleQueue& queue, unsigned char* data, std::size_t length, int timeoutMs, QString& error);
    int getFeature(unsigned char* data, std::size_t length, QString& error);
    // The handle's own input queue; null when the open fails.
    std::shared_ptr<HandleQueue> registerOpen();
    void registerClose(const std::shared_ptr<HandleQueue>& queue);

private:

    const Hid::DeviceInfo m_info;
    mutable QMutex m_mutex;
    QWaitCondition m_inputArrived;
    QString m_containerId;
    ReportHandler m_outputHandler;
    ReportHandler m_featureHandler;
    FeatureGetter m_featureGetter;
    std::deque<Pending> m_inputs; // pushed while no handle was open
    std::vector<std::shared_ptr<HandleQueue>> m_handleQueues;
    std::chrono::milliseconds m_latency{0};
    bool m_openFails = false;
    int m_failWrites = 0;
    bool m_shortWrites = false;
    QString m_nextReadError;
    bool m_gone = false;
    bool m_containerIdUnreadable = false;
    std::optional<QByteArray> m_reportDescriptor;
    int m_openCount = 0;
    int m_openHandles = 0;
    int m_readCalls = 0;
    QList<QByteArray> m_written;
    QList<QByteArray> m_writtenFeatures;
};

class FakeHidBackend final : public Hid::Backend
{
public:
    // Installs itself as the process's HID backend until destroyed.
    FakeHidBackend();
    ~FakeHidBackend() override;

    std::shared_ptr<Node> addInterface(const Hid::DeviceInfo& info, const QString& containerId);
    // One more top-level collection of the interface at info.path, added earlier:
    // enumeration lists it after the interface's own record and the collections
    // added before it, with the same path, as hidraw does.
    void addCollection(const Hid::DeviceInfo& info);
    // Takes the interface out of enumeration; open handles read as gone.
    void unplug(const QByteArray& path);
    // Every interface that shares the container id.
    void unplugContainer(const QString& containerId);
    std::shared_ptr<Node> node(const QByteArray& path) const;

    int enumerateCalls() const { return m_enumerateCalls.load(); }
    bool initCalled() const { return m_initCalled.load(); }

    bool init() override;
    QVector<Hid::DeviceInfo> enumerate(quint16 vendorId, quint16 productId = 0) override;
    std::unique_ptr<Hid::Device> open(const QByteArray& path, QString* error = nullptr) override;
    std::optional<QString> containerId(const Hid::DeviceInfo& info, QString* error = nullptr) override;
    bool isDeviceGoneError(const QByteArray& path, const QString& errorText) const override;
    std::optional<QByteArray> reportDescriptor(const QByteArray& path) const override;

private:
    mutable QMutex m_mutex;
    std::map<QByteArray, std::shared_ptr<Node>> m_nodes; // in insertion-independent path order
    std::map<QByteArray, QVector<Hid::DeviceInfo>> m_collections; // further collections by path
    std::atomic<int> m_enumerateCalls{0};
    std::atomic<bool> m_initCalled{false};
};

// A convenient interface description.
Hid::DeviceInfo interfaceInfo(const QByteArray& path, quint16 vid, quint16 pid, int interfaceNumber,
                              quint16 usagePage, quint16 usage, quint16 releaseNumber = 0x0100);

} // namespace FakeHid
