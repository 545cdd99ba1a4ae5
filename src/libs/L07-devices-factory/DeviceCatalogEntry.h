#pragma once

// One element of a model's "devices.json": which identity and hardware versions
// it is for, whether the device is operated at all, which of its interfaces get
// which transport (in an order that features rely on), the protocol options and
// the features with their configurations.

#include "L01-base-types/CommonDeviceId.h"
#include "L01-base-types/EndpointSpecs.h"
#include "L01-base-types/HwVersionRange.h"
#include "L04-protocol/Common/ProtocolContext.h"
#include "L07-devices-factory/FeatureDescriptor.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct DeviceCatalogEntry
{
    // A USB or serial model, or the sub-model name of a virtual device.
    using Id = std::variant<CommonDeviceId, QString>;

    Id id = CommonDeviceId{};
    std::optional<HwVersionRange> hwVersions;
    ProtocolContext protocol;
    QList<EndpointSpec> transports;
    QList<FeatureDescriptor> features;
    bool isInoperable = false;

    // Parses one array element. Never raises: unknown identity types and
    // transport kinds are logged and left out, wrong value types read as
    // defaults.
    static DeviceCatalogEntry fromJsonImpl(const QJsonValue& json);
};
