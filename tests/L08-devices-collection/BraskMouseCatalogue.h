#pragma once

// The gaming-brand mouse's and its dongle's own catalogue entries, and emulated
// interfaces that the detector takes for them.

#include "Brask/BraskDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L07-devices-factory/DevicesInfoCollection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace BraskMouseCatalogue {

constexpr quint16 kMousePid = 0x4040;
constexpr quint16 kDonglePid = 0x4041;

// The first (working) entry of a model in the program's catalogue.
inline QJsonObject entryOf(const QString& model)
{
    DevicesInfoCollection::initResources();
    QFile file(DevicesInfoCollection::kCatalogueRoot + QStringLiteral("/%1/devices.json").arg(model));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array().at(0).toObject();
}

inline QByteArray catalogueOf(const QJsonObject& entry)
{
    return QJsonDocument(QJsonArray{entry}).toJson();
}

// The interface of the mouse (or dongle) as the catalogue describes it.
inline Emu::BraskDevice::Options interfaceOptions(quint16 pid, const QString& container)
{
    Emu::BraskDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = pid;
    options.usagePage = 0xFFA0;
    options.releaseNumber = 0x0103;
    options.containerId = container;
    return options;
}

} // namespace BraskMouseCatalogue
