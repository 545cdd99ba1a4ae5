#pragma once

// A gaming-brand device on the fake HID backend with the real transport, queue
// and action writer on top. The time-out is short so that failures show quickly.

#include "Brask/BraskDevice.h"
#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "hid/FakeEndpoint.h"

#include <memory>

struct BraskRig
{
    static constexpr int kTimeoutMs = 150;

    explicit BraskRig(Emu::BraskDevice::Options options = {}, int reportSize = 64) : device(fake, "/dev/hidraw-brask", options)
    {
        transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(device.node()->info(), reportSize), false);
        queue = std::make_shared<Brask::Queue>(transport, kTimeoutMs);
        actions = std::make_shared<Brask::ActionsCtrl>(queue);
    }

    FakeHid::FakeHidBackend fake;
    Emu::BraskDevice device; // outlives the transport that talks to it
    std::shared_ptr<TransportUsbHid> transport;
    std::shared_ptr<Brask::Queue> queue;
    std::shared_ptr<Brask::ActionsCtrl> actions;
};
