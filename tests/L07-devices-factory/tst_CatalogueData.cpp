// Checks the project's own catalogue: every file parses without a complaint,
// every hexadecimal text is written alike, no identity is catalogued twice for
// one version, and the transports are in the order their users rely on.

#include "L07-devices-factory/DevicesInfoCollection.h"
#include "kits/log/LogPipeline.h"
#include "kits/pictures/PictureLimits.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

struct RawModel
{
    QString folder;
    QJsonArray entries;
};

QList<RawModel> readRawModels()
{
    DevicesInfoCollection::initResources();
    QList<RawModel> models;
    const QDir root(DevicesInfoCollection::kCatalogueRoot);
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(root.filePath(folder + QStringLiteral("/devices.json")));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("%s has no devices.json", qPrintable(folder));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            qFatal("%s/devices.json: %s", qPrintable(folder), qPrintable(error.errorString()));
        models.append({folder, document.array()});
    }
    return models;
}

int kindTextCount(const QJsonObject& entry)
{
    QJsonArray transports = entry.value("transports").toArray();
    if (!entry.contains("transports") && entry.contains("transport"))
        transports.append(entry.value("transport"));
    int count = 0;
    for (const QJsonValue& transport : transports) {
        const QJsonObject object = transport.toObject();
        count += object.contains("type") ? 1 : object.value("types").toArray().size();
    }
    return count;
}

// Every hexadecimal text of an entry, with where it stands.
QList<QPair<QString, QJsonValue>> hexTexts(const QJsonObject& entry)
{
    QList<QPair<QString, QJsonValue>> texts;
    const QJsonObject id = entry.value("id").toObject();
    if (id.value("type").toString() != QLatin1String("virtual")) {
        texts.append({"vid", id.value("data").toObject().value("vid")});
        texts.append({"pid", id.value("data").toObject().value("pid")});
    }
    auto addRange = [&](const QJsonObject& object) {
        const QJsonObject range = object.value("hwVersions").toObject();
        for (const QString& bound : range.keys())
            texts.append({"hwVersions." + bound, range.value(bound)});
    };
    addRange(entry);
    QJsonArray transports = entry.value("transports").toArray();
    if (entry.contains("transport"))
        transports.append(entry.value("transport"));
    for (const QJsonValue& transport : transports) {
        const QJsonObject object = transport.toObject();
        addRange(object);
        const QJsonObject data = object.value("data").toObject();
        if (data.contains("usagePage"))
            texts.append({"usagePage", data.value("usagePage")});
        if (data.contains("usage"))
            texts.append({"usage", data.value("usage")});
    }
    return texts;
}

QString describe(const DeviceCatalogEntry::Id& id)
{
    if (const auto* common = std::get_if<CommonDeviceId>(&id))
        return QStringLiteral("%1 %2:%3").arg(int(common->type)).arg(common->vid, 4, 16, QChar('0')).arg(common->pid, 4, 16, QChar('0'));
    return std::get<QString>(id);
}

bool overlap(const HwVersionRange& a, const HwVersionRange& b)
{
    return a.low.value_or(0) <= b.high.value_or(0xFFFF) && b.low.value_or(0) <= a.high.value_or(0xFFFF);
}

} // namespace

class tst_CatalogueData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_raw = readRawModels();
        QVERIFY(!m_raw.isEmpty());
        Log::LogCapture capture;
        m_catalogue = std::make_unique<DevicesInfoCollection>();
        // Nothing is dropped or defaulted on the way: no unsupported identity, kind or protocol.
        for (const Log::Entry& entry : capture.entries())
            QVERIFY2(entry.severity < Log::Severity::Warning, qPrintable(entry.message));
    }

    void everyEntryParsesCompletely()
    {
        int rawEntries = 0;
        for (const RawModel& model : m_raw) {
            QVERIFY2(!model.entries.isEmpty(), qPrintable(model.folder));
            rawEntries += model.entries.size();
        }
        QCOMPARE(m_catalogue->entries().size(), rawEntries);

        // The catalogue reads the folders in the resource directory's order; match entries by content.
        QMultiHash<QString, int> specCounts;
        for (const RawModel& model : m_raw) {
            for (const QJsonValue& value : model.entries) {
                const QJsonObject entry = value.toObject();
                specCounts.insert(describe(DeviceCatalogEntry::fromJsonImpl(entry).id), kindTextCount(entry));
            }
        }
        for (const DeviceCatalogEntry& entry : m_catalogue->entries())
            QVERIFY2(specCounts.values(describe(entry.id)).contains(entry.transports.size()),
                     qPrintable(describe(entry.id)));
    }

    void hexTextsCarryThePrefix()
    {
        static const QRegularExpression hex(QStringLiteral("^0x[0-9A-F]{4}$"));
        for (const RawModel& model : m_raw) {
            for (const QJsonValue& entry : model.entries) {
                for (const auto& [where, value] : hexTexts(entry.toObject())) {
                    QVERIFY2(value.isString() && hex.match(value.toString()).hasMatch(),
                             qPrintable(model.folder + ": " + where + " = " + value.toVariant().toString()));
                }
            }
        }
    }

    // One entry per identity and version: a single unranged entry, or ranged entries that do not overlap.
    void noIdentityTwice()
    {
        QHash<QString, QList<const DeviceCatalogEntry*>> byIdentity;
        for (const DeviceCatalogEntry& entry : m_catalogue->entries())
            byIdentity[describe(entry.id)].append(&entry);

        for (auto it = byIdentity.cbegin(); it != byIdentity.cend(); ++it) {
            const QList<const DeviceCatalogEntry*>& entries = it.value();
            const int unranged = int(std::count_if(entries.begin(), entries.end(),
                                                   [](const DeviceCatalogEntry* e) { return !e->hwVersions; }));
            QVERIFY2(unranged == 0 || entries.size() == 1, qPrintable(it.key() + " mixes or repeats unranged entries"));
            for (int i = 0; i < entries.size(); ++i) {
                for (int j = i + 1; j < entries.size(); ++j)
                    QVERIFY2(!overlap(*entries[i]->hwVersions, *entries[j]->hwVersions),
                             qPrintable(it.key() + " has overlapping ranges"));
            }
        }
    }

    void identitiesTheDetectorFinds()
    {
        // The detector enumerates HID interfaces of these vendors and the maker's serial ports.
        const QSet<quint16> usbVendors{0x3151, 0x0C45, 0x1A86};
        int virtualEntries = 0;
        for (const DeviceCatalogEntry& entry : m_catalogue->entries()) {
            if (std::holds_alternative<QString>(entry.id)) {
                ++virtualEntries;
                QVERIFY(entry.transports.isEmpty());
                continue;
            }
            const CommonDeviceId& id = std::get<CommonDeviceId>(entry.id);
            QVERIFY2(id.pid != 0, qPrintable(describe(entry.id)));
            if (id.type == CommonDeviceId::com) {
                QCOMPARE(id.vid, quint16(0x3151));
                QCOMPARE(entry.transports.size(), 1);
                QVERIFY(std::holds_alternative<ComNordicEndpoint>(entry.transports.at(0)));
            } else {
                QVERIFY2(usbVendors.contains(id.vid), qPrintable(describe(entry.id)));
                for (const EndpointSpec& spec : entry.transports)
                    QVERIFY2(usbEndpointCommon(spec), qPrintable(describe(entry.id) + " lists a serial transport"));
            }
        }
        QCOMPARE(virtualEntries, 1);
    }

    // Features take some protocol objects by position, so the order of transports matters.
    void transportOrder()
    {
        for (const DeviceCatalogEntry& entry : m_catalogue->entries()) {
            bool brask = false;
            bool braskActions = false;
            for (const EndpointSpec& spec : entry.transports) {
                brask = brask || endpointKind(spec) == EndpointKind::UsbEndpointBrask;
                braskActions = braskActions || endpointKind(spec) == EndpointKind::UsbEndpointBraskActions;
            }
            if (braskActions)
                QVERIFY2(brask, qPrintable(describe(entry.id) + ": brand actions without the brand queue"));
            if (brask)
                QVERIFY2(endpointKind(entry.transports.first()) == EndpointKind::UsbEndpointBrask,
                         qPrintable(describe(entry.id) + ": the brand queue must come first"));
        }
    }

    void featureNamesOncePerEntry()
    {
        for (const DeviceCatalogEntry& entry : m_catalogue->entries()) {
            QSet<QString> names;
            for (const FeatureDescriptor& feature : entry.features) {
                QVERIFY2(!feature.name.isEmpty(), qPrintable(describe(entry.id)));
                QVERIFY2(!names.contains(feature.name), qPrintable(describe(entry.id) + ": " + feature.name));
                names.insert(feature.name);
            }
        }
    }

    // The picture limits follow from the largest display and the longest boot
    // animation of the catalogue: a model with a larger one moves them.
    void pictureLimitsFollowTheLargestDisplay()
    {
        QSize largest;
        int frames = 0;
        for (const DeviceCatalogEntry& entry : m_catalogue->entries()) {
            for (const FeatureDescriptor& feature : entry.features) {
                const QJsonObject config = feature.config.toObject();
                const QSize display(config.value("displayWidth").toInt(), config.value("displayHeight").toInt());
                if (qint64(display.width()) * display.height() > qint64(largest.width()) * largest.height())
                    largest = display;
                frames = std::max(frames, config.value("maxAnimationFrames").toInt());
            }
        }
        QCOMPARE(largest, PictureLimits::kLargestDisplay);
        QCOMPARE(frames, PictureLimits::kLargestDisplayFrames);
    }

private:
    QList<RawModel> m_raw;
    std::unique_ptr<DevicesInfoCollection> m_catalogue;
};

QTEST_GUILESS_MAIN(tst_CatalogueData)
#include "tst_CatalogueData.moc"
