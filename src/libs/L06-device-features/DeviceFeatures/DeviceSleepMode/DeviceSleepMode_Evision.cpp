#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/MergeFutures.h"

LOG_MODULE(FeatureModuleNames::kDeviceSleepMode_Evision);

namespace {

const char* const kClassName = "DeviceSleepMode_Evision";
const char* const kWriteTag = "DeviceSleepMode_Evision::writeDelay";

// A Debug record under the setter's name, whichever helper writes it.
void debugAs(const char* function, const QString& message)
{
    if (Log::isEnabled(Log::Severity::Debug))
        Log::Record(Log::Severity::Debug, zelModuleLogger.name(), __FILE__, function, __LINE__) << Log::raw(message);
}

QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8);
    return bytes;
}

} // namespace

struct DeviceSleepMode_Evision::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    FeatureSettings<IDeviceSleepMode::StoredSettings, Settings> settings;
};

DeviceSleepMode_Evision::DeviceSleepMode_Evision(const std::weak_ptr<DeviceController>& controller,
                                                 const QJsonValue& config, const QList<std::any>& transports)
    : IDeviceSleepMode(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "DeviceSleepMode_Evision";
    const Config record = sleepConfig();
    d->settings = FeatureSettings<StoredSettings, Settings>([record](int) { return StoredSettings::defaults(record); });
    // Without one the feature never initialises: findMemoryController has said why.
    d->memory = findMemoryController(transports);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = true;
    flags.usesEventsMonitor = false;
    flags.reinitOnProfileChange = false;
    flags.reinitOnHwProfileChange = false;
    setDependencyFlags(flags);
}

DeviceSleepMode_Evision::~DeviceSleepMode_Evision()
{
    LOG_DEBUG << "~DeviceSleepMode_Evision";
}

QStringList DeviceSleepMode_Evision::names() const
{
    return IDeviceSleepMode::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* DeviceSleepMode_Evision::settings()
{
    return &d->settings;
}

void DeviceSleepMode_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (!d->memory)
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const StoredSettings before = stored.reload();

    QObject* context = initContext();
    if (!context)
        return;
    const QFuture<bool> sleep = writeDelay(sleepValue(), ModeTable::kSleepDelay.offset);
    const QFuture<bool> hibernation = writeDelay(hibernateValue(), ModeTable::kHibernationDelay.offset);
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    UtilsQt::onFinished(UtilsQt::mergeFuturesAll(context, sleep, hibernation), context,
                        [this, before](const QFuture<Both>& finished) {
                            const std::optional<Both> results = UtilsQt::resultOf(finished);
                            const BoolOperationResult outcome =
                                results ? BoolOperationResult::combine("DeviceSleepMode_Evision::initialize", *results)
                                        : BoolOperationResult::canceled("DeviceSleepMode_Evision::initialize");
                            if (!concludeInitialization(outcome, zelModuleLogger,
                                                        "Failed to initialize DeviceSleepMode_Evision: "))
                                return;
                            setAvailable(true);
                            announceReloaded(before, d->settings.current());
                        });
}

int DeviceSleepMode_Evision::sleepDelay() const
{
    return d->settings.current().sleepDelay;
}

QFuture<bool> DeviceSleepMode_Evision::setSleepDelay(int delay)
{
    return change("setSleepDelay", &StoredSettings::sleepDelay, delay, &IDeviceSleepMode::sleepDelayChanged,
                  QStringLiteral("Sleep delay set to: %1").arg(delay), ModeTable::kSleepDelay.offset);
}

bool DeviceSleepMode_Evision::sleepModeEnabled() const
{
    return d->settings.current().sleepModeEnabled;
}

QFuture<bool> DeviceSleepMode_Evision::setSleepModeEnabled(bool enabled)
{
    return change("setSleepModeEnabled", &StoredSettings::sleepModeEnabled, enabled,
                  &IDeviceSleepMode::sleepModeEnabledChanged,
                  QStringLiteral("Sleep mode enabled: %1").arg(enabled ? "true" : "false"),
                  ModeTable::kSleepDelay.offset);
}

int DeviceSleepMode_Evision::hibernateDelay() const
{
    return d->settings.current().hibernateDelay;
}

QFuture<bool> DeviceSleepMode_Evision::setHibernateDelay(int delay)
{
    return change("setHibernateDelay", &StoredSettings::hibernateDelay, delay, &IDeviceSleepMode::hibernateDelayChanged,
                  QStringLiteral("Hibernate delay set to: %1").arg(delay), ModeTable::kHibernationDelay.offset);
}

bool DeviceSleepMode_Evision::hibernateModeEnabled() const
{
    return d->settings.current().hibernateModeEnabled;
}

QFuture<bool> DeviceSleepMode_Evision::setHibernateModeEnabled(bool enabled)
{
    return change("setHibernateModeEnabled", &StoredSettings::hibernateModeEnabled, enabled,
                  &IDeviceSleepMode::hibernateModeEnabledChanged,
                  QStringLiteral("Hibernate mode enabled: %1").arg(enabled ? "true" : "false"),
                  ModeTable::kHibernationDelay.offset);
}

template <typename T>
QFuture<bool> DeviceSleepMode_Evision::change(const char* setter, T StoredSettings::*field, T value,
                                              void (IDeviceSleepMode::*signal)(T), const QString& logLine, int offset)
{
    debugAs(setter, {});
    T& stored = d->settings.current().*field;
    if (stored == value)
        return UtilsQt::createReadyFuture(true);
    stored = value;
    d->settings.save();
    emit(this->*signal)(value);
    debugAs(setter, logLine);
    const quint16 written = offset == ModeTable::kSleepDelay.offset ? sleepValue() : hibernateValue();
    // A block the keyboard did not take would keep the old timer while the program shows the new one.
    return resyncOnFailure(writeDelay(written, offset));
}

quint16 DeviceSleepMode_Evision::sleepValue() const
{
    const StoredSettings& current = d->settings.current();
    return current.sleepModeEnabled ? quint16(current.sleepDelay) : 0;
}

quint16 DeviceSleepMode_Evision::hibernateValue() const
{
    const StoredSettings& current = d->settings.current();
    return current.hibernateModeEnabled ? quint16(current.hibernateDelay) : ModeTable::kHibernationOff;
}

QFuture<bool> DeviceSleepMode_Evision::writeDelay(quint16 value, int offset)
{
    LOG_DEBUG << "writeDelay";
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createCanceledFuture<bool>();
    const QByteArray data = littleEndian16(value);
    const ModeTable::RequestForm form = ModeTable::kDeviceSleepMode_Evision.write;

    const std::shared_ptr<IHwProfiles> profiles = hwProfiles();
    if (!profiles) {
        // The plain form marks a 16-bit offset with 0x55 here.
        const auto write = d->memory->writeTable(ModeTable::kWriteCommand, data, offset, false, form.forceChecksum);
        return ProtocolUtilities::toBoolFuture(write, context, kWriteTag);
    }

    const int count = profiles->profilesCount();
    if (count <= 0)
        return UtilsQt::createCanceledFuture<bool>();
    const int current = profiles->currentIndex();
    QVector<QFuture<bool>> writes;
    writes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int block = (current + 1 + i) % count;
        const auto write = d->memory->writeTable(ModeTable::kWriteCommand, data, ModeTable::kBlockSize * block + offset,
                                                 form.extendedAddressing, form.forceChecksum);
        writes.append(ProtocolUtilities::toBoolFuture(write, context, kWriteTag));
    }
    // A block the device refused makes the whole write fail, so that the
    // initialisation tries again rather than reporting timers it never set.
    return UtilsQt::convert(UtilsQt::mergeFutures(context, writes), context,
                            [](const QVector<std::optional<bool>>& flags) -> std::optional<bool> {
                                bool allTaken = true;
                                for (const std::optional<bool>& flag : flags) {
                                    if (!flag)
                                        return std::nullopt;
                                    allTaken = allTaken && *flag;
                                }
                                return allTaken;
                            });
}

void DeviceSleepMode_Evision::releaseReferences()
{
    IDeviceSleepMode::releaseReferences();
    d->memory.reset();
}

QVector<ModeTable::Field> DeviceSleepMode_Evision::modeTableFields() const
{
    return {ModeTable::kSleepDelay, ModeTable::kHibernationDelay};
}
