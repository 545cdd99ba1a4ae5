#pragma once

// A gaming-brand mouse on the fake HID backend (report level and the state of its
// firmware), the real transport and queue, and a controller filled by hand with
// the features under test and stand-ins for the others.
//
//   BraskFeatureRig rig;
//   auto mode = rig.device.add<BraskDeviceMode>(QJsonValue(), rig.transports());
//   rig.device.complete();

#include "Brask/BraskMouseFirmware.h"
#include "FutureWait.h"
#include "L04-protocol/Brask/BraskRig.h"
#include "features/FakeDevice.h"

#include <QList>

#include <any>

struct BraskFeatureRig
{
    BraskFeatureRig() = default;
    // A smaller report size cuts the mouse's status record.
    explicit BraskFeatureRig(int reportSize) : rig(optionsOf(reportSize), reportSize) {}

    static Emu::BraskDevice::Options optionsOf(int reportSize)
    {
        Emu::BraskDevice::Options options;
        options.reportSize = reportSize;
        return options;
    }

    QList<std::any> transports() const { return {rig.queue}; }

    // The output reports that carry this command, whole.
    QList<QByteArray> requests(quint8 command) const
    {
        QList<QByteArray> found;
        for (const QByteArray& report : rig.device.outputReports()) {
            if (report.size() > 1 && quint8(report.at(1)) == command)
                found.append(report);
        }
        return found;
    }

    BraskRig rig;
    Emu::BraskMouseFirmware mouse{rig.device};
    FakeDevice device;
};
