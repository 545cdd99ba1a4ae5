#pragma once

// A chip-vendor table device on the fake HID backend with the real transport,
// queue, packet controller and table memory on top, as the devices factory
// builds them. Time-outs are short so that failures show quickly.

#include "Evision/EvisionTableDevice.h"
#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "hid/FakeEndpoint.h"

#include <memory>

struct TableRig
{
    static constexpr int kTimeoutMs = 150;

    explicit TableRig(Emu::EvisionTableDevice::Options options = {}, int reportSize = 64,
                      int timeoutMs = kTimeoutMs)
        : device(fake, "/dev/hidraw-table", options)
    {
        transport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(device.node()->info(), reportSize), false);
        queue = std::make_shared<Evision::QueueNormal>(transport, timeoutMs);
        ctrl = std::make_shared<Evision::Ctrl>(queue);
        memory = std::make_shared<Evision::Memory>(ctrl);
        ProtocolContext context;
        if (options.family == Emu::EvisionTableDevice::Family::Vorlan) {
            context.commandSet = Protocol::commandsByType(Protocol::Type::Vorlan);
            context.type = Protocol::Type::Vorlan;
        }
        context.useChecksum = options.requireChecksum;
        memory->setProtocolContext(context);
    }

    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device; // outlives the transport that talks to it
    std::shared_ptr<TransportUsbHid> transport;
    std::shared_ptr<Evision::QueueNormal> queue;
    std::shared_ptr<Evision::Ctrl> ctrl;
    std::shared_ptr<Evision::Memory> memory;
};

// The same device behind the blocking transport, its worker-thread queue and the synchronous table memory.
struct SyncTableRig
{
    static constexpr int kReplyTimeoutMs = 100;

    explicit SyncTableRig(Emu::EvisionTableDevice::Options options = {})
        : device(fake, "/dev/hidraw-sync", options)
    {
        auto transport = std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(device.node()->info(), 64), false,
                                                               kReplyTimeoutMs);
        queue = std::make_shared<Evision::QueueSync>(transport);
        memory = std::make_shared<Evision::MemorySync>(queue);
        ProtocolContext context;
        context.useChecksum = options.requireChecksum;
        memory->setProtocolContext(context);
    }

    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device;
    std::shared_ptr<Evision::QueueSync> queue;
    std::shared_ptr<Evision::MemorySync> memory;
};

// Bytes 0, 1, 2, ... of the given size.
inline QByteArray counting(int size, int start = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(start + i);
    return bytes;
}

using TestSupport::outcomeOf;
