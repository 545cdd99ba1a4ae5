#include "L07-devices-factory/DevicesInfoCollection.h"

#include "common/QtResources.h"
#include "kits/log/Log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

LOG_MODULE("DevicesInfoCollection");

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initCatalogueResources()
{
    Q_INIT_RESOURCE(devices_info_collection);
}

namespace {

// Registered before main() when the linker keeps the resource object; the
// constructor registers it again in case it did not.
struct RegisterAtStartUp
{
    RegisterAtStartUp() { initCatalogueResources(); }
} registerAtStartUp;

QList<DeviceCatalogEntry> parseFile(const QString& path)
{
    LOG_DEBUG << "Loading devices info: " << path << " ...";
    QFile file(path);
    QJsonDocument document;
    // Neither a missing file nor a parse error is examined: such a model just contributes nothing.
    if (file.open(QIODevice::ReadOnly))
        document = QJsonDocument::fromJson(file.readAll());

    LOG_DEBUG << "Going to parse devices-info.json ...";
    QList<DeviceCatalogEntry> entries;
    for (const QJsonValue& element : document.array())
        entries.append(DeviceCatalogEntry::fromJsonImpl(element));
    LOG_DEBUG << "devices info parsed";
    return entries;
}

bool sameKey(const DeviceCatalogEntry::Id& a, const DeviceCatalogEntry::Id& b)
{
    return a == b; // same alternative and equal value; sub-model names compare case-sensitively
}

} // namespace

const QString DevicesInfoCollection::kCatalogueRoot = QStringLiteral(":/devices-info-collection/devices");
const QByteArray DevicesInfoCollection::kDeviceAssetsPack = QByteArrayLiteral("device-assets.rcc");

struct DevicesInfoCollection::Private
{
    QList<DeviceCatalogEntry> entries;
};

DevicesInfoCollection::DevicesInfoCollection(const QString& root) : d(std::make_unique<Private>())
{
    LOG_DEBUG << "DevicesInfoCollection";
    initResources();
    QtResources::loadRCC(kDeviceAssetsPack);
    LOG_DEBUG << "Resource initialized";

    // The directory's own order: folders of the compiled-in tree and of the pack come together, each once.
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& folder : folders) {
        const QString path = QStringLiteral("%1/%2/devices.json").arg(root, folder);
        d->entries.append(parseFile(path));
    }
}

DevicesInfoCollection::~DevicesInfoCollection()
{
    LOG_DEBUG << "~DevicesInfoCollection";
}

std::optional<DeviceCatalogEntry> DevicesInfoCollection::getDeviceInfo(const CommonDeviceId& id,
                                                                       Version version) const
{
    return getDeviceInfoImpl(id, version);
}

std::optional<DeviceCatalogEntry> DevicesInfoCollection::getDeviceInfo(const QString& subModel,
                                                                       Version version) const
{
    return getDeviceInfoImpl(subModel, version);
}

const QList<DeviceCatalogEntry>& DevicesInfoCollection::entries() const
{
    return d->entries;
}

void DevicesInfoCollection::initResources()
{
    initCatalogueResources();
}

std::optional<DeviceCatalogEntry> DevicesInfoCollection::getDeviceInfoImpl(const DeviceCatalogEntry::Id& key,
                                                                           Version version) const
{
    LOG_DEBUG << "getDeviceInfoImpl";

    const DeviceCatalogEntry* ranged = nullptr;
    const DeviceCatalogEntry* unranged = nullptr;
    bool anyCandidate = false;
    for (const DeviceCatalogEntry& entry : d->entries) {
        if (!sameKey(entry.id, key))
            continue;
        anyCandidate = true;
        if (entry.hwVersions) {
            if (!ranged && entry.hwVersions->contains(version))
                ranged = &entry;
        } else if (!unranged) {
            unranged = &entry;
        }
    }
    if (!anyCandidate)
        return std::nullopt; // the factory reports the unknown device

    const DeviceCatalogEntry* chosen = ranged ? ranged : unranged;
    if (!chosen) {
        LOG_WARNING << "Found matching device, but it's version is not supported!";
        return std::nullopt;
    }

    DeviceCatalogEntry entry = *chosen;
    const QList<EndpointSpec> snapshot = entry.transports;
    for (const EndpointSpec& spec : snapshot) {
        const UsbEndpointCommon* common = usbEndpointCommon(spec);
        if (!common || !common->hwVersions || !common->hwVersions->excludes(version))
            continue;
        entry.transports.removeOne(spec);
        LOG_WARNING << "Transport " << spec << " with unsupported version found, it won't be used.";
    }
    return entry;
}
