#pragma once

// A gaming-brand mouse and its dongle for pairing tests: each an emulated device
// with its firmware, the real transport and queue, and a controller holding the
// connection mode (short poll), the dongle's events monitor and the pairing
// feature under test; a radio links the two once both took the pairing command.
//
//   BraskPairingRig rig;
//   rig.mouse.firmware.setMode(Emu::BraskMouseFirmware::kWifi);
//   rig.complete();
//   auto couple = rig.couple();

#include "Brask/BraskPairingRadio.h"
#include "L04-protocol/Brask/BraskRig.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Brask.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"

#include <QJsonObject>

#include <chrono>
#include <memory>

template <class Pairing>
struct BraskPairingSide
{
    BraskPairingSide(const char* partnerPid, bool withEvents)
    {
        info = device.add<FakeDeviceInfo>();
        info->setAvailable(true);
        mode = device.add<BraskDeviceMode>(QJsonValue(), transports());
        mode->setPollInterval(std::chrono::milliseconds(20));
        if (withEvents)
            device.add<EventsMonitor_Brask>(QJsonValue(), transports());
        pairing = device.add<Pairing>(
            QJsonObject{{QStringLiteral("pairingDevicePid"), QString::fromLatin1(partnerPid)}}, transports());
    }

    QList<std::any> transports() const { return {rig.queue}; }

    // The pairing commands the device took, whole and trimmed to their five bytes.
    QList<QByteArray> pairingReports() const
    {
        QList<QByteArray> found;
        for (const QByteArray& report : rig.device.outputReports()) {
            if (report.size() > 1 && quint8(report.at(1)) == 0xFB)
                found.append(report.left(5));
        }
        return found;
    }

    BraskRig rig;
    Emu::BraskMouseFirmware firmware{rig.device};
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<BraskDeviceMode> mode;
    std::shared_ptr<Pairing> pairing;
};

struct BraskPairingRig
{
    BraskPairingRig() { dongle.firmware.setMode(Emu::BraskMouseFirmware::kUsb); }

    void complete()
    {
        mouse.device.complete();
        dongle.device.complete();
    }

    std::unique_ptr<PairingContext_Brask> couple(bool dongleFirst = true)
    {
        auto context = dongleFirst
                           ? std::make_unique<PairingContext_Brask>(dongle.device.controller(), mouse.device.controller())
                           : std::make_unique<PairingContext_Brask>(mouse.device.controller(), dongle.device.controller());
        context->initialize();
        return context;
    }

    BraskPairingSide<Pairing_Wireless_Brask> mouse{"0x4041", false};
    BraskPairingSide<Pairing_Dongle_Brask> dongle{"0x4040", true};
    Emu::BraskPairingRadio radio{mouse.firmware, dongle.firmware};
};
