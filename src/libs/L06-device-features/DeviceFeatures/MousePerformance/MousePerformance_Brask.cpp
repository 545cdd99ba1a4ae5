#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseSettings_v0_3_6.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/MergeFutures.h"

LOG_MODULE(FeatureModuleNames::kMousePerformance_Brask);

namespace {

const char* const kClassName = "MousePerformance_Brask";

} // namespace

struct MousePerformance_Brask::Private
{
    std::shared_ptr<Brask::Queue> queue;
    FeatureSettings<MouseSettings_v0_3_6, ProfilesController> settings;
};

MousePerformance_Brask::MousePerformance_Brask(const std::weak_ptr<DeviceController>& controller,
                                               const QJsonValue& config, const QList<std::any>& transports)
    : IMousePerformance(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "MousePerformance_Brask";
    loadConfig(config);
    // The DPI record has room for five slots; more would be dropped without a word.
    checkSlotCount();
    d->queue = TransportRules::atElement0<Brask::Queue>(transports);
    d->queue->propagateInvalidationTo(this);
    setDependencyFlags(DependencyFlags::all());
}

MousePerformance_Brask::~MousePerformance_Brask()
{
    LOG_DEBUG << "~MousePerformance_Brask";
}

QStringList MousePerformance_Brask::names() const
{
    return IMousePerformance::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* MousePerformance_Brask::settings()
{
    return &d->settings;
}

void MousePerformance_Brask::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    IMousePerformance::onDependenciesSetup(controller);
    // The wireless mouse's own entry speaks for it only while it is on its cable.
    if (!controller->hasFeature(QStringLiteral("IPairing_Wireless")))
        return;
    const QString mode = QStringLiteral("BraskDeviceMode");
    dependencyWatcher().addPropertyToWatch(controller, mode, QStringLiteral("available"), {true}, false);
    dependencyWatcher().addPropertyToWatch(controller, mode, QStringLiteral("currentMode"),
                                           {QVariant::fromValue(BraskDeviceMode::DeviceMode::USB)}, false);
}

void MousePerformance_Brask::initialize()
{
    LOG_DEBUG << "initialize";
    if (waitForHardwareProfileSwitch())
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const int indexBefore = stored.currentIndex();
    const MouseSettings_v0_3_6 before = stored.reload();
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());
    stored.current().dpiSlots = completeDpis(stored.current().dpiSlots, MouseSettings_v0_3_6::defaultDpis());

    QObject* lifetime = lifetimeContext();
    QObject* context = initContext();
    if (!lifetime || !context)
        return;
    // Queued in this order, and sent by the queue one after the other.
    const QFuture<bool> debounce = writeData(kDebounceCommand, prepareDebounceTimeHeader());
    const QFuture<bool> polling = writeData(kPollingCommand, preparePollingHeader());
    const QFuture<bool> record = writeData(kDpiCommand, prepareDpiHeader());
    using All = std::tuple<std::optional<bool>, std::optional<bool>, std::optional<bool>>;
    UtilsQt::onFinished(
        UtilsQt::mergeFuturesAll(lifetime, debounce, polling, record), context,
        [this, before, indexBefore](const QFuture<All>& finished) {
            const std::optional<All> results = UtilsQt::resultOf(finished);
            const BoolOperationResult outcome =
                results ? BoolOperationResult::combine("MousePerformance_Brask::initialize", *results)
                        : BoolOperationResult::canceled("MousePerformance_Brask::initialize");
            if (!outcome.isOk()) {
                if (d->settings.isArray())
                    d->settings.setCurrentIndex(indexBefore);
                concludeInitialization(outcome, zelModuleLogger, "Failed to initialize MousePerformance_Brask: ");
                return;
            }
            setAvailable(true);
            const MouseSettings_v0_3_6& now = d->settings.current();
            if (now.debounceTime != before.debounceTime)
                emit debounceTimeChanged(now.debounceTime);
            if (now.pollingRateIndex != before.pollingRateIndex)
                emit pollingRateIndexChanged(now.pollingRateIndex);
            if (now.selectedDpi != before.selectedDpi)
                emit selectedDpiChanged(now.selectedDpi);
            if (now.dpiSlots != before.dpiSlots)
                emit dpisChanged(now.dpiSlots);
        });
}

int MousePerformance_Brask::pollingRateIndex() const
{
    return d->settings.current().pollingRateIndex;
}

QFuture<bool> MousePerformance_Brask::setPollingRateIndex(int index)
{
    LOG_DEBUG << "setPollingRateIndex";
    return change(d->settings.current().pollingRateIndex, index,
                  [this](int value) { emit pollingRateIndexChanged(value); }, kPollingCommand);
}

int MousePerformance_Brask::selectedDpi() const
{
    return d->settings.current().selectedDpi;
}

QFuture<bool> MousePerformance_Brask::setSelectedDpi(int index)
{
    LOG_DEBUG << "setSelectedDpi";
    // The DPI record carries the active slot.
    return change(d->settings.current().selectedDpi, index, [this](int value) { emit selectedDpiChanged(value); },
                  kDpiCommand);
}

QVector<int> MousePerformance_Brask::dpis() const
{
    return d->settings.current().dpiSlots;
}

QFuture<bool> MousePerformance_Brask::setDpis(const QVector<int>& dpis)
{
    LOG_DEBUG << "setDpis";
    return change(d->settings.current().dpiSlots, completeDpis(dpis, this->dpis()),
                  [this](const QVector<int>& value) { emit dpisChanged(value); }, kDpiCommand);
}

int MousePerformance_Brask::debounceTime() const
{
    return d->settings.current().debounceTime;
}

QFuture<bool> MousePerformance_Brask::setDebounceTime(int milliseconds)
{
    LOG_DEBUG << "setDebounceTime";
    return change(d->settings.current().debounceTime, milliseconds,
                  [this](int value) { emit debounceTimeChanged(value); }, kDebounceCommand);
}

template <typename T, typename Announce>
QFuture<bool> MousePerformance_Brask::change(T& stored, const T& value, Announce announce, quint8 command)
{
    const auto write = [this, command] {
        switch (command) {
        case kDebounceCommand:
            return writeData(command, prepareDebounceTimeHeader());
        case kPollingCommand:
            return writeData(command, preparePollingHeader());
        default:
            return writeData(command, prepareDpiHeader());
        }
    };
    return changeSetting(stored, value, announce, [this] { d->settings.save(); }, [this, write] {
        if (!d->settings.isArray())
            return write();
        return HwProfileSwitchWait::writeIntoProfile(hwProfiles(), d->settings.currentIndex(), lifetimeContext(),
                                                     featureName(), write);
    });
}

QByteArray MousePerformance_Brask::prepareDebounceTimeHeader() const
{
    LOG_DEBUG << "prepareDebounceTimeHeader";
    return QByteArray(1, char(d->settings.current().debounceTime & 0xFF));
}

QByteArray MousePerformance_Brask::preparePollingHeader() const
{
    LOG_DEBUG << "preparePollingHeader";
    return QByteArray(1, char(d->settings.current().pollingRateIndex & 0xFF));
}

QByteArray MousePerformance_Brask::prepareDpiHeader() const
{
    LOG_DEBUG << "prepareDpiHeader";
    const MouseSettings_v0_3_6& current = d->settings.current();
    const QVector<int>& defaults = MouseSettings_v0_3_6::defaultDpis();
    QByteArray record(kDpiRecordSize, '\0');
    // The slot count is checked against the record at construction. A list shorter
    // than the slot count (edited outside the program) gives those slots their defaults.
    for (int slot = 0; slot < dpiSlotCount(); ++slot) {
        const int dpi = slot < current.dpiSlots.size() ? current.dpiSlots.at(slot) : defaults.value(slot, dpiMin());
        const std::optional<quint8> code = dpiToCode(dpi);
        if (!code) {
            LOG_CRITICAL << "Assertion failed: " << "dpiOpt.has_value()";
            continue;
        }
        record[1 + 2 * slot] = char(*code);
    }
    record[0] = char((current.selectedDpi + 1) & 0xFF);
    return record;
}

QFuture<bool> MousePerformance_Brask::writeData(quint8 command, const QByteArray& payload)
{
    LOG_DEBUG << "writeData";
    QObject* context = lifetimeContext();
    if (!context || !d->queue)
        return UtilsQt::createCanceledFuture<bool>();
    return ProtocolUtilities::toBoolFuture(d->queue->setData(command, {}, payload), context,
                                           "MousePerformance_Brask::writeData");
}

void MousePerformance_Brask::releaseReferences()
{
    IMousePerformance::releaseReferences();
    d->queue.reset();
}
