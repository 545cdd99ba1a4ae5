#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"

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
#include "common/JsonSerialization.h"
#include "kits/futures/Futures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kModTap_Vorlan);

namespace {

constexpr char kClassName[] = "ModTap_Vorlan";

struct ModTapSettings
{
    ModTap_Vorlan::Mode mode = ModTap_Vorlan::Standard;

    static constexpr quint8 kJsonVersion = 0;

    QJsonObject writeJsonContent() const { return QJsonObject{{QStringLiteral("mode"), ModTap_Vorlan::writeStoredMode(mode)}}; }

    static ModTapSettings readJsonContent(const QJsonValue& content, quint8)
    {
        return ModTapSettings{ModTap_Vorlan::readStoredMode(content[QLatin1String("mode")])};
    }
};

QVector<DeviceKeys::Key> readConflictKeys(const QJsonValue& config)
{
    QVector<DeviceKeys::Key> keys;
    const QMetaEnum meta = QMetaEnum::fromType<DeviceKeys::Key>();
    for (const QJsonValue& element : config[QLatin1String("conflictKeys")].toArray()) {
        if (element.isString()) {
            bool known = false;
            const int value = meta.keyToValue(element.toString().toLatin1().constData(), &known);
            if (!known)
                throw std::invalid_argument(
                    QStringLiteral("Unknown key \"%1\" in \"conflictKeys\"").arg(element.toString()).toStdString());
            keys << DeviceKeys::Key(value);
        } else {
            keys << DeviceKeys::Key(element.isDouble() ? element.toInt() : 0);
        }
    }
    return keys;
}

} // namespace

UtilsQt::JsonValidator::NodePtr ModTap_Vorlan::storedSettingsSchema()
{
    return StoredSettingsSchemas::of<ModTapSettings>();
}

struct ModTap_Vorlan::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    QVector<DeviceKeys::Key> conflictKeys;
    FeatureSettings<ModTapSettings, ProfilesController> settings;
    // Writes of the mode byte, against which a read of it is checked.
    WriteGeneration modeWrites;
    // What the keyboard has not confirmed, by hardware profile.
    OwedWrites owed;

    int record() const { return settings.isArray() ? settings.currentIndex() : 0; }
    ModeTableByte::Request request(ModeTable::RequestForm form, const char* tag, int profile) const
    {
        return {ModeTable::kModTap, profile, form, false, tag};
    }
    ModeTableByte::Request request(ModeTable::RequestForm form, const char* tag) const
    {
        return request(form, tag, record());
    }
};

ModTap_Vorlan::ModTap_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                             const QList<std::any>& transports)
    : FeatureBase(controller, config)
    , d(std::make_unique<Private>())
{
    d->conflictKeys = readConflictKeys(config);
    d->memory = findMemoryController(transports);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);

    setDependencyFlags(DependencyFlags::all());
}

ModTap_Vorlan::~ModTap_Vorlan()
{
    LOG_DEBUG << "~ModTap_Vorlan";
}

QStringList ModTap_Vorlan::names() const
{
    return {QString::fromLatin1(kClassName)};
}

Settings::Category ModTap_Vorlan::settingsCategory() const
{
    return Settings::Category::ModTap;
}

IFeatureSettings* ModTap_Vorlan::settings()
{
    return &d->settings;
}

QVector<DeviceKeys::Key> ModTap_Vorlan::conflictKeys() const
{
    return d->conflictKeys;
}

QVector<int> ModTap_Vorlan::conflictKeyValues() const
{
    QVector<int> values;
    values.reserve(d->conflictKeys.size());
    for (const DeviceKeys::Key key : d->conflictKeys)
        values << int(key);
    return values;
}

QJsonValue ModTap_Vorlan::writeStoredMode(Mode mode)
{
    if (const char* name = QMetaEnum::fromType<Mode>().valueToKey(mode))
        return QString::fromLatin1(name);
    return int(mode);
}

ModTap_Vorlan::Mode ModTap_Vorlan::readStoredMode(const QJsonValue& stored)
{
    if (stored.isString()) {
        bool known = false;
        const int value = QMetaEnum::fromType<Mode>().keyToValue(stored.toString().toLatin1().constData(), &known);
        if (known)
            return Mode(value);
    }
    if (stored.isString() || stored.isDouble())
        return Mode(quint8(JsonSerialization::readInt64(stored))); // the low 8 bits, unchecked
    return Standard;
}

void ModTap_Vorlan::onDependenciesSetup(const std::shared_ptr<DeviceController>&)
{
    followDeviceSettingsChanges([this] { syncModeFromDevice(); });
}

void ModTap_Vorlan::initialize()
{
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
    const int indexBefore = stored.currentIndex();
    const Mode before = stored.reload().mode;
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());
    QObject* context = initContext();
    if (!context)
        return;
    const QFuture<bool> written = writeMode(mode());
    // The modes owed to the profiles the keyboard does not run.
    for (const int record : d->owed.recordsToRewrite(d->record(), stored.isArray() ? stored.count() : 1)) {
        LOG_INFO << "Mod-tap mode of hardware profile " << record << " is written again: the keyboard has not confirmed it";
        const QFuture<bool> owed = ModeTableByte::write(
            d->memory, lifetimeContext(),
            d->request(ModeTable::kModTap_Vorlan.write, "ModTap_Vorlan::writeMode", record), stored.valueAt(record).mode);
        resyncOnFailure(d->owed.track(OwedWrites::recordBlock(record), owed, OwedWrites::Covers::Whole, lifetimeContext()));
    }
    UtilsQt::onFinished(written, context, [this, before, indexBefore](const QFuture<bool>& done) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("ModTap_Vorlan::initialize", UtilsQt::resultOf(done));
        if (!outcome.isOk() && d->settings.isArray())
            d->settings.setCurrentIndex(indexBefore);
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize ModTap_Vorlan: "))
            return;
        setAvailable(true);
        if (mode() != before)
            emit modeChanged(mode());
    });
}

ModTap_Vorlan::Mode ModTap_Vorlan::mode() const
{
    LOG_DEBUG << "mode";
    return d->settings.current().mode;
}

void ModTap_Vorlan::setMode(ModTap_Vorlan::Mode mode)
{
    LOG_DEBUG << "setMode";
    if (mode == this->mode()) {
        LOG_INFO << "ModTap mode already set to " << int(mode) << ", skipping update.";
        return;
    }
    // A write the keyboard did not take would leave it on the old mode while the program shows the new one.
    resyncOnFailure(writeMode(mode));
    d->settings.current().mode = mode;
    d->settings.save();
    emit modeChanged(mode);
}

QFuture<bool> ModTap_Vorlan::writeMode(Mode mode)
{
    d->modeWrites.advance();
    const QFuture<bool> write = ModeTableByte::write(
        d->memory, lifetimeContext(), d->request(ModeTable::kModTap_Vorlan.write, "ModTap_Vorlan::writeMode"), mode);
    return d->owed.track(OwedWrites::recordBlock(d->record()), write, OwedWrites::Covers::Whole, lifetimeContext());
}

QFuture<ModTap_Vorlan::ModePacket> ModTap_Vorlan::readMode()
{
    return ModeTableByte::read(d->memory, lifetimeContext(),
                               d->request(ModeTable::kModTap_Vorlan.read, "ModTap_Vorlan::readMode"));
}

void ModTap_Vorlan::syncModeFromDevice()
{
    LOG_DEBUG << "syncModeFromDevice";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until ModTap_Vorlan becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return;
    const WriteGeneration::Ticket ticket = d->modeWrites.ticket(d->settings);
    // The user switches the mode on the keyboard (Fn + M): it counts once two reads in a row agree.
    const SteadyReads::Read<quint8> read = [this](int n) {
        return ModeTableByte::steadyRead(d->memory, lifetimeContext(),
                                         d->request(ModeTable::kModTap_Vorlan.read, "ModTap_Vorlan::syncModeFromDevice"), n);
    };
    const auto wanted = [this, ticket] {
        return !d->modeWrites.outdates(ticket, d->settings, zelModuleLogger, "Mod-tap mode");
    };
    SteadyReads::run<quint8>(context, read, wanted, [this](const SteadyReads::Outcome<quint8>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Failed to load ModTap_Vorlan mode";
            else
                LOG_WARNING << "No two reads in a row of the mod-tap mode agreed in " << SteadyReads::kReads
                            << " reads: it is read again later";
            // The keyboard's change is still to be taken.
            readBackAgain([this] { syncModeFromDevice(); });
            return;
        }
        readBackSettled();
        const quint8 value = *outcome.steady;
        if (value > ModTap) {
            LOG_ERROR << "Loaded unsupported ModTap mode value: " << int(value);
        } else if (Mode(value) == mode()) {
            LOG_DEBUG << "ModTap_Vorlan mode wasn't updated yet.";
        } else {
            d->settings.current().mode = Mode(value);
            d->settings.save();
            LOG_INFO << "ModTap_Vorlan mode changed to " << int(value);
            emit modeChanged(mode());
        }
    }, Evision::answersInDoubtOf(d->memory));
}

void ModTap_Vorlan::releaseReferences()
{
    FeatureBase::releaseReferences();
    d->memory.reset();
}

QVector<ModeTable::Field> ModTap_Vorlan::modeTableFields() const
{
    return {ModeTable::kModTap};
}
