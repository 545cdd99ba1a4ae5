#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"

#include "Settings/StoredSettingsSchemas.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableByte.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "common/JsonUtils.h"
#include "kits/futures/Futures.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kOsSwitcher_Vorlan);

namespace {

constexpr char kClassName[] = "OsSwitcher_Vorlan";

struct OsSwitcherSettings
{
    bool macLayerEnabled = false;

    static constexpr quint8 kJsonVersion = 0;

    QJsonObject writeJsonContent() const
    {
        return QJsonObject{{QStringLiteral("macLayerEnabled"), macLayerEnabled}};
    }

    static OsSwitcherSettings readJsonContent(const QJsonValue& content, quint8)
    {
        OsSwitcherSettings settings;
        JsonUtils::readBool(content[QLatin1String("macLayerEnabled")], settings.macLayerEnabled);
        return settings;
    }
};

} // namespace

UtilsQt::JsonValidator::NodePtr OsSwitcher_Vorlan::storedSettingsSchema()
{
    return StoredSettingsSchemas::of<OsSwitcherSettings>();
}

struct OsSwitcher_Vorlan::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    FeatureSettings<OsSwitcherSettings, ProfilesController> settings;
    // Writes of the layer byte, against which a read of it is checked.
    WriteGeneration layerWrites;
    // What the keyboard has not confirmed, by hardware profile.
    OwedWrites owed;

    int record() const { return settings.isArray() ? settings.currentIndex() : 0; }
    ModeTableByte::Request request(ModeTable::RequestForm form, const char* tag, int profile) const
    {
        return {ModeTable::kMacLayer, profile, form, true, tag};
    }
    ModeTableByte::Request request(ModeTable::RequestForm form, const char* tag) const
    {
        return request(form, tag, record());
    }
};

OsSwitcher_Vorlan::OsSwitcher_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                     const QList<std::any>& transports)
    : FeatureBase(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "OsSwitcher_Vorlan";
    d->memory = findMemoryController(transports);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);

    setDependencyFlags(DependencyFlags::all());
}

OsSwitcher_Vorlan::~OsSwitcher_Vorlan()
{
    LOG_DEBUG << "~OsSwitcher_Vorlan";
}

QStringList OsSwitcher_Vorlan::names() const
{
    return {QString::fromLatin1(kClassName)};
}

Settings::Category OsSwitcher_Vorlan::settingsCategory() const
{
    return Settings::Category::OsSwitcher;
}

IFeatureSettings* OsSwitcher_Vorlan::settings()
{
    return &d->settings;
}

void OsSwitcher_Vorlan::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    followDeviceSettingsChanges([this] { syncModeFromDevice(); });
}

void OsSwitcher_Vorlan::initialize()
{
    LOG_DEBUG << "initialize";
    // Without table memory (logged once at construction) there is nothing to
    // write: the feature stays unavailable instead of retrying for ever.
    if (!d->memory)
        return;
    if (waitForHardwareProfileSwitch())
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    d->owed.setup(OwedWrites::deviceOf(controller(), deviceUid() ? deviceUid()->uid() : 0), settingsCategory(),
                  OwedWrites::recordBlocks(stored.isArray() ? stored.count() : 1));
    const bool before = stored.reload().macLayerEnabled;
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());
    const QFuture<bool> written = writeMacLayerEnabled(isMacLayerEnabled());
    // The switches owed to the profiles the keyboard does not run.
    for (const int record : d->owed.recordsToRewrite(d->record(), stored.isArray() ? stored.count() : 1)) {
        LOG_INFO << "Layer switch of hardware profile " << record << " is written again: the keyboard has not confirmed it";
        const QFuture<bool> owed = ModeTableByte::write(
            d->memory, lifetimeContext(),
            d->request(ModeTable::kOsSwitcher_Vorlan.write, "OsSwitcher_Vorlan::writeMacLayerEnabled", record),
            stored.valueAt(record).macLayerEnabled ? 1 : 0);
        resyncOnFailure(d->owed.track(OwedWrites::recordBlock(record), owed, OwedWrites::Covers::Whole, lifetimeContext()));
    }
    awaitInitialization(written, zelModuleLogger,
                        "Failed to initialize OsSwitcher_Vorlan: ", [this, before] {
                            setAvailable(true);
                            if (isMacLayerEnabled() != before)
                                emit isMacLayerEnabledChanged(isMacLayerEnabled());
                        });
}

bool OsSwitcher_Vorlan::isMacLayerEnabled() const
{
    return d->settings.current().macLayerEnabled;
}

void OsSwitcher_Vorlan::enableMacLayer(bool enabled)
{
    LOG_DEBUG << "enableMacLayer";
    if (enabled == isMacLayerEnabled())
        return;
    // A write the keyboard did not take would leave it on the old layer while the program shows the new one.
    resyncOnFailure(writeMacLayerEnabled(enabled));
    d->settings.current().macLayerEnabled = enabled;
    d->settings.save();
    emit isMacLayerEnabledChanged(enabled);
}

QFuture<bool> OsSwitcher_Vorlan::writeMacLayerEnabled(bool enabled)
{
    d->layerWrites.advance();
    const QFuture<bool> write = ModeTableByte::write(
        d->memory, lifetimeContext(),
        d->request(ModeTable::kOsSwitcher_Vorlan.write, "OsSwitcher_Vorlan::writeMacLayerEnabled"), enabled ? 1 : 0);
    return d->owed.track(OwedWrites::recordBlock(d->record()), write, OwedWrites::Covers::Whole, lifetimeContext());
}

void OsSwitcher_Vorlan::syncModeFromDevice()
{
    LOG_DEBUG << "syncModeFromDevice";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until OsSwitcher_Vorlan becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return;
    const WriteGeneration::Ticket ticket = d->layerWrites.ticket(d->settings);
    // The user switches the layer on the keyboard: the byte counts once two reads in a row agree.
    const SteadyReads::Read<quint8> read = [this](int n) {
        return ModeTableByte::steadyRead(
            d->memory, lifetimeContext(),
            d->request(ModeTable::kOsSwitcher_Vorlan.read, "OsSwitcher_Vorlan::syncModeFromDevice"), n);
    };
    const auto wanted = [this, ticket] {
        return !d->layerWrites.outdates(ticket, d->settings, zelModuleLogger, "Mac layer");
    };
    SteadyReads::run<quint8>(context, read, wanted, [this](const SteadyReads::Outcome<quint8>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Error while loading Os Mode: the read failed";
            else
                LOG_WARNING << "No two reads in a row of the Mac layer agreed in " << SteadyReads::kReads
                            << " reads: it is read again later";
            // The keyboard's change is still to be taken.
            readBackAgain([this] { syncModeFromDevice(); });
            return;
        }
        readBackSettled();
        const quint8 byte = *outcome.steady;
        if ((byte != 0) == isMacLayerEnabled() && byte <= 1)
            return;
        d->settings.current().macLayerEnabled = byte != 0;
        emit isMacLayerEnabledChanged(isMacLayerEnabled());
        d->settings.save();
    }, Evision::answersInDoubtOf(d->memory));
}

void OsSwitcher_Vorlan::releaseReferences()
{
    FeatureBase::releaseReferences();
    d->memory.reset();
}

QVector<ModeTable::Field> OsSwitcher_Vorlan::modeTableFields() const
{
    return {ModeTable::kMacLayer};
}
