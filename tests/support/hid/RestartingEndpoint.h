#pragma once

// The update interface of a device that takes new firmware in place and
// restarts with it: the interface answers through the device's own functions;
// a restart takes every interface of the container away and, after the gap,
// plugs this one back (at a new path, as hidraw numbers it anew) with the
// release the device then runs, and its companions (the device's other
// interfaces) with it.
//
//   FakeHid::RestartingEndpoint endpoint(backend, options, respond, corrupt);
//   endpoint.plug(0x0100);
//   ...
//   endpoint.restartSoon([this] { return m_flash.release(); }); // from the firmware, on any thread
//   endpoint.holdRestart(); ... endpoint.releaseRestart();      // a test decides when it restarts

#include "hid/EmulatedInterface.h"
#include "hid/Reenumerator.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace FakeHid {

class RestartingEndpoint
{
public:
    using Respond = std::function<QList<QByteArray>(const QByteArray& report)>;
    using Corrupt = std::function<QByteArray(const QByteArray& reply)>;

    // How long after its last answer the device restarts.
    static constexpr std::chrono::milliseconds kRestartDelay{20};

    struct Options
    {
        QByteArray path;
        QString containerId;
        quint16 vendorId = 0x3151;
        quint16 productId = 0;
        int interfaceNumber = -1;
        quint16 usagePage = 0;
        quint16 usage = 0;
        std::chrono::milliseconds restartGap = Reenumerator::kDefaultGap;
        std::chrono::microseconds latency{0}; // of each answer
        // The device's other interfaces, plugged with this one.
        std::function<void(quint16 release)> plugCompanions{};
    };

    RestartingEndpoint(FakeHidBackend& backend, Options options, Respond respond, Corrupt corrupt);
    ~RestartingEndpoint();
    RestartingEndpoint(const RestartingEndpoint&) = delete;
    RestartingEndpoint& operator=(const RestartingEndpoint&) = delete;

    void plug(quint16 release);
    // A moment after the last answer has reached the host; from any thread.
    void restartSoon(std::function<quint16()> release);
    // A device that takes its time to restart: from holdRestart() on, a
    // restart waits (restartWaiting()) until releaseRestart(). Main thread.
    void holdRestart();
    void releaseRestart();
    bool restartWaiting() const { return m_restartWaiting; }

    bool present() const;
    EmulatedInterface* interface() const;
    const Hid::DeviceInfo& info() const { return m_info; }
    int restarts() const { return m_reenumerator.restarts(); }

private:
    class Interface;

    FakeHidBackend& m_backend;
    const Options m_options;
    const Respond m_respond;
    const Corrupt m_corrupt;
    Reenumerator m_reenumerator;
    QTimer m_restartTimer;
    std::function<quint16()> m_releaseAfterRestart;
    bool m_restartHeld = false;
    bool m_restartWaiting = false;
    Hid::DeviceInfo m_info;
    std::unique_ptr<Interface> m_interface;
    QList<std::shared_ptr<Interface>> m_gone; // left while answering; kept until the end
    int m_generation = 0;
};

} // namespace FakeHid
