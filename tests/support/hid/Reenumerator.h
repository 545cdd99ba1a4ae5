#pragma once

// A device restarting under another USB identity, as a bootloader does: every
// interface of its container leaves at once, and after a gap the device comes
// back, as the plug function builds it (another product id, another release).
//
//   FakeHid::Reenumerator restart(fake);
//   restart.reenumerate("container-1", [&] { boot = std::make_unique<MyDevice>(fake, ...); });
//
// The plug function runs on the thread that asked, from its event loop; it is
// dropped when the Reenumerator goes first.

#include "hid/FakeHidBackend.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace FakeHid {

class Reenumerator
{
public:
    static constexpr std::chrono::milliseconds kDefaultGap{50};

    explicit Reenumerator(FakeHidBackend& backend, std::chrono::milliseconds gap = kDefaultGap)
        : m_backend(backend), m_gap(gap)
    {
    }

    void reenumerate(const QString& containerId, std::function<void()> plug);
    // The same from a device's own handler, on any thread and under its lock:
    // later, on this object's thread, leave() runs and, when it says the
    // identity left, the restart follows.
    void reenumerateLater(const QString& containerId, std::function<bool()> leave, std::function<void()> plug);
    int restarts() const { return m_restarts; }

private:
    FakeHidBackend& m_backend;
    const std::chrono::milliseconds m_gap;
    QObject m_context;
    int m_restarts = 0;
};

} // namespace FakeHid
