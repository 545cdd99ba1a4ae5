#pragma once

// The built-in device catalogue: every "devices.json" under the catalogue root,
// one folder per model, parsed once at construction. Look-ups pick the entry of
// an identity for a hardware version and hand out copies; nothing changes
// afterwards. Main thread.

#include "L01-base-types/CommonDeviceId.h"
#include "L01-base-types/Version.h"
#include "L07-devices-factory/DeviceCatalogEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class DevicesInfoCollection
{
public:
    // The compiled-in tree; the pack of device pictures shows its folders under the same root.
    static const QString kCatalogueRoot;
    // Next to the executable; a pack that cannot be registered ends the process.
    static const QByteArray kDeviceAssetsPack;

    // Registers the resources and reads the whole catalogue under root (another
    // tree, resource or file system, serves tests).
    explicit DevicesInfoCollection(const QString& root = kCatalogueRoot);
    ~DevicesInfoCollection();
    DevicesInfoCollection(const DevicesInfoCollection&) = delete;
    DevicesInfoCollection& operator=(const DevicesInfoCollection&) = delete;

    // The entry for a USB or serial model, or a virtual sub-model, at a version:
    // a ranged entry that contains the version wins over an unranged one, and the
    // transports whose own range excludes the version are left out of the copy.
    std::optional<DeviceCatalogEntry> getDeviceInfo(const CommonDeviceId& id, Version version) const;
    std::optional<DeviceCatalogEntry> getDeviceInfo(const QString& subModel, Version version) const;

    // Every entry, in catalogue order (folder order, then file order).
    const QList<DeviceCatalogEntry>& entries() const;

    // Registers the compiled-in catalogue tree; a static library's resources
    // are not registered before someone asks. Registering again has no effect.
    static void initResources();

private:
    std::optional<DeviceCatalogEntry> getDeviceInfoImpl(const DeviceCatalogEntry::Id& key, Version version) const;

    struct Private;
    std::unique_ptr<Private> d;
};
