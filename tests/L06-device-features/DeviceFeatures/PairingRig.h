#pragma once

// A chip-vendor wireless keyboard and its dongle for pairing tests, on one fake
// HID backend: each an emulated table device that also takes the pairing
// commands on its interface, with the real transports, queue, table memory and
// pairing controller on top, as the devices factory builds them; a radio links
// the two once both have taken their pairing steps. Time-outs are short.
//
//   PairingRig rig;
//   auto dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
//   rig.dongle.device.complete();

#include "Evision/EvisionPairingRadio.h"
#include "Evision/EvisionTableDevice.h"
#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "features/FakeDevice.h"
#include "hid/FakeEndpoint.h"

#include <QJsonObject>

#include <any>
#include <chrono>
#include <memory>

struct PairingSide
{
    static constexpr int kTableTimeoutMs = 300;
    // Pairing commands wait this long for their echo; commands without reply take as long.
    static constexpr int kPairingTimeoutMs = 300;

    PairingSide(FakeHid::FakeHidBackend& fake, const QByteArray& path, quint16 pid) : emulated(fake, path, options(pid))
    {
        emulated.hostPairing(&firmware);
        const UsbEndpoint endpoint = FakeHid::endpointOf(emulated.node()->info(), 64);
        auto transport = std::make_shared<TransportUsbHid>(endpoint, false);
        memory = std::make_shared<Evision::Memory>(
            std::make_shared<Evision::Ctrl>(std::make_shared<Evision::QueueNormal>(transport, kTableTimeoutMs)));
        pairingCtrl = std::make_shared<Evision::PairingCtrl>(endpoint, kPairingTimeoutMs);
    }
    ~PairingSide() { emulated.hostPairing(nullptr); }

    static Emu::EvisionTableDevice::Options options(quint16 pid)
    {
        Emu::EvisionTableDevice::Options options;
        options.productId = pid;
        return options;
    }

    QList<std::any> transports() const { return {std::any(memory), std::any(pairingCtrl)}; }

    template <class T, class... Extra>
    std::shared_ptr<T> add(const QJsonValue& config, Extra&&... extra)
    {
        return device.add<T>(config, transports(), std::forward<Extra>(extra)...);
    }

    Emu::EvisionPairingFirmware firmware;
    Emu::EvisionTableDevice emulated; // outlives the transports that talk to it
    std::shared_ptr<Evision::Memory> memory;
    std::shared_ptr<Evision::PairingCtrl> pairingCtrl;
    FakeDevice device;
};

struct PairingRig
{
    static constexpr std::chrono::milliseconds kPoll{40};

    PairingRig() { dongle.emulated.setDongleState(QByteArray(1, '\0')); }

    FakeHid::FakeHidBackend fake;
    PairingSide keyboard{fake, "/dev/hidraw-kb", 0x4012};
    PairingSide dongle{fake, "/dev/hidraw-dongle", 0x4014};
    Emu::EvisionPairingRadio radio{keyboard.firmware, dongle.firmware, dongle.emulated};
};

inline QJsonObject partner(const char* pid)
{
    return QJsonObject{{QStringLiteral("pairingDevicePid"), QString::fromLatin1(pid)}};
}

// The dongle-state reads the device took.
inline int stateReads(const Emu::EvisionTableDevice& device)
{
    return device.trace().filter(QStringLiteral("H aa")).size();
}
