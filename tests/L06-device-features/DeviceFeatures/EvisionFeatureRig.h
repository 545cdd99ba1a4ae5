#pragma once

// A chip-vendor device for feature tests: the emulated table device with the
// real transport, queue and memory (TableRig), and a controller filled by hand
// whose features get that memory as the devices factory hands it over.
//
//   EvisionFeatureRig rig;
//   auto uid = rig.device.addIdentity();
//   auto feature = rig.add<DeviceTime_Evision>();
//   rig.device.complete();

#include "L04-protocol/Evision/TableRig.h"
#include "features/FakeDevice.h"

#include <QJsonValue>
#include <QList>

#include <any>
#include <chrono>
#include <memory>

struct EvisionFeatureRig
{
    // Retries of the features under test, shortened so that tests see several.
    static constexpr std::chrono::milliseconds kRetryDelay{60};

    QList<std::any> transports() const { return {std::any(table.memory)}; }

    template <class T>
    std::shared_ptr<T> add(const QJsonValue& config = QJsonValue())
    {
        auto feature = device.add<T>(config, transports());
        feature->setRetryDelay(kRetryDelay);
        return feature;
    }

    TableRig table;
    FakeDevice device;
};
