#pragma once

// A HID backend for tests: emulated interfaces behind the same seam as hidapi.
//
//   FakeHidBackend fake;                       // installs itself, uninstalls on destruction
//   auto node = fake.addInterface(info, "container-1");
//   node->setOutputHandler([&](const QByteArray& report) { node->pushInput(reply); });
//
// A node is one hidraw node: one interface with its collections, in the order
// enumeration lists them. As with hidraw, every open handle receives its own
// copy of every input report that arrives while it is open (and holds at most
// 64 unread ones, dropping newer reports beyond that); a report pushed while no
// handle is open is lost. The node publishes a report descriptor built from its
// collections and their report ids, unless a test sets one of its own. Knobs for
// the failures a real device shows: open failures, failed or short writes, read
// errors (gone or passing) and reply latency. Device emulators sit on top and
// answer through the output handlers.
//
// A handle opened for input (openInput) has an input descriptor, as a hidraw
// node has: it polls readable once a report is due to it, and once a read
// would fail (the device gone, a read error set), so a reader can sleep on it.

#include "platform/devices/DeviceChangeMonitor.h"
#include "platform/hid/HidBackend.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace FakeHid {

// The error text of a read from a device that is gone (what hidraw reports on unplug).
inline const QString kGoneErrorText = QStringLiteral("hid_read_timeout: unexpected poll error (device disconnected)");

class Node
{
public:
    using Clock = std::chrono::steady_clock;
    using ReportHandler = std::function<void(const QByteArray& report)>;
    using FeatureGetter = std::function<QByteArray(quint8 reportId, int length)>;

    // hidraw's per-handle buffer of unread input reports.
    static constexpr int kHandleBufferReports = 64;

    // One collection of the node: its enumeration record and the ids of its
    // reports (none: the interface numbers no reports).
    struct Collection
    {
        Hid::DeviceInfo info;
        QVector<quint8> reportIds;
        int reportSize = 64; // with the report id
    };

    Node(Hid::DeviceInfo info, QString containerId);

    // The record the node was made with (not necessarily its first collection).
    const Hid::DeviceInfo& info() const { return m_info; }
    QVector<Collection> collections() const;
    void insertCollection(int index, const Hid::DeviceInfo& info, QVector<quint8> reportIds = {});
    // The ids of the reports of the collection at index (its endpoint index).
    void setReportIds(int index, QVector<quint8> reportIds, int reportSize = 64);
    // The endpoint index of the first collection with the record's usage.
    int indexOf(quint16 usagePage, quint16 usage) const;
    QString containerId() const;
    void setContainerId(const QString& id);
    // Where the device is plugged in (Hid::Backend::portPath): the container id
    // unless a test sets another; kept when the device is plugged in again.
    QString location() const;
    void setLocation(const QString& location);
    // A node made for the same device at another path, as hidraw makes one when
    // the device is plugged in again: the same collections, report ids, report
    // descriptor and container id, the same latency and kind of input handles;
    // no handles, no handlers, no failures, nothing logged.
    std::shared_ptr<Node> madeAgainAt(const QByteArray& path) const;

    // Behaviour. Handlers run on the thread that writes (under no lock of the node);
    // they must not hold the node strongly, or it never dies. Setting a handler
    // returns once no call of the one it replaces runs on another thread, so an
    // object can unhook itself and die.
    void setOutputHandler(ReportHandler handler);
    void setFeatureHandler(ReportHandler handler);
    void setFeatureGetter(FeatureGetter getter);

    // Input: delivered to every open handle after the node's latency, in order;
    // a reply pushed by the output handler, the latency after its write arrived.
    void pushInput(const QByteArray& report);
    void setLatency(std::chrono::microseconds latency);

    // Failure knobs.
    void setOpenFails(bool fails);               // open() returns null
    // open() is refused as hidraw refuses a node the user has no rights to:
    // null, with EACCES's text and the error marked accessDenied.
    void setOpenDenied(bool denied);
    // Input handles opened from now on have no input descriptor, as on a
    // system whose readers can only wait with timed reads.
    void setInputDescriptors(bool enabled);
    void failNextWrites(int count);              // the next writes return -1
    void setShortWrites(bool shortWrites);       // writes return one byte less than given
    // The next read of each handle open now returns -1 with this text (a read
    // error of the device, which every reader of the node meets).
    void failNextRead(const QString& errorText);
    void setGone(bool gone);                     // reads fail with kGoneErrorText, writes fail
    bool isGone() const;
    void setContainerIdUnreadable(bool unreadable);
    bool containerIdUnreadable() const;
    // A report descriptor of the test's own in place of the one built from the
    // collections; an empty one makes the backend report none.
    void setReportDescriptor(const QByteArray& descriptor);
    std::optional<QByteArray> reportDescriptor() const;

    // Counters and logs for assertions.
    int openCount() const;
    int openHandles() const;
    QList<QByteArray> writtenReports() const;
    QList<QByteArray> writtenFeatureReports() const;
    int readCalls() const;
    // Input reports handed to readers so far, over all handles.
    int inputsTaken() const;

    struct Pending
    {
        Clock::time_point due;
        QByteArray report;
    };
    // One open handle's unread input, when it last took a report, and its
    // input descriptor (-1: none), a timer armed for when a read has something
    // to give.
    struct HandleQueue
    {
        HandleQueue() = default;
        ~HandleQueue();
        HandleQueue(const HandleQueue&) = delete;
        HandleQueue& operator=(const HandleQueue&) = delete;

        std::deque<Pending> reports;
        Clock::time_point lastTaken;
        int descriptor = -1;
        QString readError; // what the next read fails with
    };

    // Used by the fake device handles.
    int write(const unsigned char* data, std::size_t length, bool feature);
    int read(HandleQueue& queue, unsigned char* data, std::size_t length, int timeoutMs, QString& error);
    int getFeature(unsigned char* data, std::size_t length, QString& error);
    // Null when the open fails; denied tells whether it was refused for rights.
    std::shared_ptr<HandleQueue> registerOpen(bool forInput, bool* denied = nullptr);
    void registerClose(const std::shared_ptr<HandleQueue>& queue);

private:
    QByteArray builtDescriptor() const;
    // Handler calls in flight, by the thread making them; callers hold m_mutex.
    void enterHandler();
    void leaveHandler();
    void waitForHandlersElsewhere(QMutexLocker& lock);
    void wakeReaders();
    // Arms the handle's descriptor for what its next read will find; callers hold m_mutex.
    void signalInput(const HandleQueue& queue) const;

    const Hid::DeviceInfo m_info;
    mutable QMutex m_mutex;
    QWaitCondition m_inputArrived;
    // Counts what wakes a reader (input, errors, going): a reader polling
    // without the lock sees it change.
    std::atomic<quint64> m_inputGeneration{0};
    QString m_containerId;
    std::optional<QString> m_location;
    ReportHandler m_outputHandler;
    ReportHandler m_featureHandler;
    FeatureGetter m_featureGetter;
    std::vector<Qt::HANDLE> m_handlerThreads;
    QWaitCondition m_handlerLeft;
    QVector<Collection> m_collections;
    std::vector<std::shared_ptr<HandleQueue>> m_handleQueues;
    std::chrono::microseconds m_latency{0};
    bool m_openFails = false;
    bool m_openDenied = false;
    bool m_inputDescriptors = true;
    int m_failWrites = 0;
    bool m_shortWrites = false;
    bool m_gone = false;
    bool m_containerIdUnreadable = false;
    std::optional<QByteArray> m_reportDescriptor;
    int m_openCount = 0;
    int m_openHandles = 0;
    int m_readCalls = 0;
    int m_inputsTaken = 0;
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
    // One more collection of the interface at info.path, added earlier:
    // enumeration lists it after the collections the node has, with the same
    // path, as hidraw does. reportIds: the ids of its reports.
    void addCollection(const Hid::DeviceInfo& info, QVector<quint8> reportIds = {});
    // Takes the interface out of enumeration; open handles read as gone.
    void unplug(const QByteArray& path);
    // Every interface that shares the container id.
    void unplugContainer(const QString& containerId);
    // The device of node plugged in again (unplugged first if it still is
    // plugged): as with hidraw, a new node under a new path, and the handles of
    // the old one stay hung up. prepare gets the new node before enumeration
    // lists it and the change is announced (an emulator hooks itself there).
    std::shared_ptr<Node> replug(const std::shared_ptr<Node>& node,
                                 const std::function<void(const std::shared_ptr<Node>&)>& prepare = {});
    std::shared_ptr<Node> node(const QByteArray& path) const;

    // With announcements on, the detector is told of every interface added or
    // unplugged from now on (as udev tells it), instead of scanning on its timer.
    // Main thread.
    void setAnnouncesChanges(bool announces);

    int enumerateCalls() const { return m_enumerateCalls.load(); }
    bool initCalled() const { return m_initCalled.load(); }

    bool init() override;
    QVector<Hid::DeviceInfo> enumerate(quint16 vendorId, quint16 productId = 0) override;
    std::unique_ptr<Hid::Device> open(const QByteArray& path, Hid::OpenError* error = nullptr) override;
    std::unique_ptr<Hid::Device> openInput(const QByteArray& path, Hid::OpenError* error = nullptr) override;
    std::optional<QString> containerId(const Hid::DeviceInfo& info, QString* error = nullptr) override;
    // The node's location (its container id unless a test sets another): an
    // emulator keeps it across its identities, as a device keeps its port.
    QString portPath(const Hid::DeviceInfo& info) override;
    bool isDeviceGoneError(const QByteArray& path, const QString& errorText) const override;
    std::optional<QByteArray> reportDescriptor(const QByteArray& path) const override;
    std::unique_ptr<Platform::DeviceChangeMonitor> createChangeMonitor() override;

private:
    void announceChange();

    std::unique_ptr<Hid::Device> openHandle(const QByteArray& path, bool forInput, Hid::OpenError* error);

    mutable QMutex m_mutex;
    std::map<QByteArray, std::shared_ptr<Node>> m_nodes; // in insertion-independent path order
    QSet<QByteArray> m_usedPaths; // every path a node ever had: a replugged device gets a new one
    std::atomic<int> m_enumerateCalls{0};
    std::atomic<bool> m_initCalled{false};
    std::atomic<bool> m_announcesChanges{false};
    QList<QPointer<Platform::DeviceChangeMonitor>> m_monitors;
};

// A convenient interface description.
Hid::DeviceInfo interfaceInfo(const QByteArray& path, quint16 vid, quint16 pid, int interfaceNumber,
                              quint16 usagePage, quint16 usage, quint16 releaseNumber = 0x0100);

} // namespace FakeHid
