#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"

#include "Settings/StoredSettingsSchemas.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/Memory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseModeTable.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "common/JsonSerialization.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kMousePerformance_Evision);

namespace {

const char* const kClassName = "MousePerformance_Evision";

// What the profile keeps for the mouse (or for one of its hardware profiles).
struct MouseSettings
{
    static const QVector<int>& defaultDpis()
    {
        static const QVector<int> dpis{400, 800, 1600, 3200};
        return dpis;
    }

    int pollingRateIndex = 0;
    int selectedDpi = 2;
    QVector<int> dpiSlots = defaultDpis();

    static constexpr quint8 kJsonVersion = 0;

    QJsonObject writeJsonContent() const
    {
        return QJsonObject{{QStringLiteral("pollingRateIndex"), pollingRateIndex},
                           {QStringLiteral("selectedDpi"), selectedDpi},
                           {QStringLiteral("dpiSlots"), IMousePerformance::writeDpiSlots(dpiSlots)}};
    }

    static MouseSettings readJsonContent(const QJsonValue& content, quint8)
    {
        const QJsonObject object = content.toObject();
        MouseSettings settings;
        settings.pollingRateIndex = JsonSerialization::readInt32(object.value(QLatin1String("pollingRateIndex")));
        settings.selectedDpi = JsonSerialization::readInt32(object.value(QLatin1String("selectedDpi")));
        settings.dpiSlots = IMousePerformance::readDpiSlots(object.value(QLatin1String("dpiSlots")));
        return settings;
    }
};

} // namespace

UtilsQt::JsonValidator::NodePtr MousePerformance_Evision::storedSettingsSchema()
{
    return StoredSettingsSchemas::of<MouseSettings>();
}

struct MousePerformance_Evision::Private
{
    std::shared_ptr<Evision::Memory> memory;
    FeatureSettings<MouseSettings, ProfilesController> settings;
    // Record writes, against which a read of the selected slot is checked.
    WriteGeneration writes;
    // Whether the device has a haptics feature (owner of byte 23): known once
    // the device is built, and kept, so that a write made while the device is
    // being taken down still leaves the haptic preset alone.
    std::optional<bool> besideHaptics;
};

QByteArray MousePerformance_Evision::MouseSettingsHeader::toBytes() const
{
    QByteArray bytes(kSize, '\0');
    bytes[0] = char(pollingRateIndex);
    for (int slot = 0; slot < kSlotLimit; ++slot)
        bytes[1 + 2 * slot] = char(codes[slot]);
    bytes[kSize - 1] = char(selectedSlot);
    return bytes;
}

std::optional<MousePerformance_Evision::MouseSettingsHeader> MousePerformance_Evision::MouseSettingsHeader::parse(
    const QByteArray& reply)
{
    if (reply.size() < kSize)
        return std::nullopt;
    MouseSettingsHeader header;
    header.pollingRateIndex = quint8(reply.at(0));
    for (int slot = 0; slot < kSlotLimit; ++slot)
        header.codes[slot] = quint8(reply.at(1 + 2 * slot));
    header.selectedSlot = quint8(reply.at(kSize - 1));
    return header;
}

MousePerformance_Evision::MousePerformance_Evision(const std::weak_ptr<DeviceController>& controller,
                                                   const QJsonValue& config, const QList<std::any>& transports)
    : IMousePerformance(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "MousePerformance_Evision";
    loadConfig(config);
    checkSlotCount();
    d->memory = TransportRules::atElement0<Evision::Memory>(transports);
    d->memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = false;
    flags.usesHwProfiles = true;
    flags.usesEventsMonitor = true;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = true;
    setDependencyFlags(flags);
}

MousePerformance_Evision::~MousePerformance_Evision()
{
    LOG_DEBUG << "~MousePerformance_Evision";
}

QStringList MousePerformance_Evision::names() const
{
    return IMousePerformance::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* MousePerformance_Evision::settings()
{
    return &d->settings;
}

void MousePerformance_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (waitForHardwareProfileSwitch())
        return;
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const int indexBefore = stored.currentIndex();
    const MouseSettings before = stored.reload();
    if (stored.isArray() && hwProfiles())
        stored.setCurrentIndex(hwProfiles()->currentIndex());
    stored.current().dpiSlots = completeDpis(stored.current().dpiSlots, MouseSettings::defaultDpis());

    QObject* context = initContext();
    if (!context)
        return;
    UtilsQt::onFinished(writeData(), context, [this, before, indexBefore](const QFuture<bool>& written) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("MousePerformance_Evision::initialize", UtilsQt::resultOf(written));
        if (!outcome.isOk()) {
            if (d->settings.isArray())
                d->settings.setCurrentIndex(indexBefore);
            concludeInitialization(outcome, zelModuleLogger, "Failed to initialize MousePerformance_Evision: ");
            return;
        }
        setAvailable(true);
        const MouseSettings& now = d->settings.current();
        if (now.pollingRateIndex != before.pollingRateIndex)
            emit pollingRateIndexChanged(now.pollingRateIndex);
        if (now.selectedDpi != before.selectedDpi)
            emit selectedDpiChanged(now.selectedDpi);
        if (now.dpiSlots != before.dpiSlots)
            emit dpisChanged(now.dpiSlots);
    });
}

int MousePerformance_Evision::pollingRateIndex() const
{
    return d->settings.current().pollingRateIndex;
}

QFuture<bool> MousePerformance_Evision::setPollingRateIndex(int index)
{
    LOG_DEBUG << "setPollingRateIndex";
    return change(d->settings.current().pollingRateIndex, index, [this](int value) { emit pollingRateIndexChanged(value); });
}

int MousePerformance_Evision::selectedDpi() const
{
    return d->settings.current().selectedDpi;
}

QFuture<bool> MousePerformance_Evision::setSelectedDpi(int index)
{
    LOG_DEBUG << "setSelectedDpi";
    return change(d->settings.current().selectedDpi, index, [this](int value) { emit selectedDpiChanged(value); });
}

QVector<int> MousePerformance_Evision::dpis() const
{
    return d->settings.current().dpiSlots;
}

QFuture<bool> MousePerformance_Evision::setDpis(const QVector<int>& dpis)
{
    LOG_DEBUG << "setDpis";
    return change(d->settings.current().dpiSlots, completeDpis(dpis, this->dpis()),
                  [this](const QVector<int>& value) { emit dpisChanged(value); });
}

template <typename T, typename Announce>
QFuture<bool> MousePerformance_Evision::change(T& stored, const T& value, Announce announce)
{
    // Every value of the mouse goes out in the one header.
    return changeSetting(stored, value, announce, [this] { d->settings.save(); }, [this] { return writeData(); });
}

MousePerformance_Evision::MouseSettingsHeader MousePerformance_Evision::prepareMouseSettingsHeader() const
{
    LOG_DEBUG << "prepareMouseSettingsHeader";
    const MouseSettings& current = d->settings.current();
    MouseSettingsHeader header;
    header.pollingRateIndex = quint8(current.pollingRateIndex);
    // The slot count is checked against the header at construction; the list is complete.
    for (int slot = 0; slot < dpiSlotCount() && slot < current.dpiSlots.size(); ++slot) {
        const std::optional<quint8> code = dpiToCode(current.dpiSlots.at(slot));
        if (!code) {
            LOG_CRITICAL << "Assertion failed: " << "dpiOpt.has_value()";
            continue;
        }
        header.codes[slot] = *code;
    }
    header.selectedSlot = quint8(current.selectedDpi);
    return header;
}

QFuture<bool> MousePerformance_Evision::writeData()
{
    LOG_DEBUG << "writeData";
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createCanceledFuture<bool>();
    const ModeTable::Field field = recordField();
    d->writes.advance();
    const auto write = d->memory->writeTable(MouseModeTable::kWrite, prepareMouseSettingsHeader().toBytes().left(field.size),
                                             field.offset);
    return ProtocolUtilities::toBoolFuture(write, context, "MousePerformance_Evision::writeData");
}

void MousePerformance_Evision::reloadMouseSettings()
{
    LOG_DEBUG << "reloadMouseSettings";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until MousePerformance_Evision becomes available";
        return;
    }
    if (besideHaptics()) {
        LOG_DEBUG << "The selected DPI slot stays the program's: the mouse keeps its wheel's preset in that byte";
        return;
    }
    QObject* context = initContext();
    if (!context || !d->memory)
        return;
    const WriteGeneration::Ticket ticket = d->writes.ticket(d->settings);
    // The user switches the DPI slot on the mouse: it counts once two reads of the record in a row agree.
    const SteadyReads::Read<quint8> read = [this, context](int n) {
        const auto bytes = d->memory->readTable(MouseModeTable::kRead,
                                                quint16(SteadyReads::lengthOf(MouseSettingsHeader::kSize, n)),
                                                MouseModeTable::kEvisionSettingsOffset);
        return SteadyReads::fromReply<quint8>(bytes, context, "MousePerformance_Evision::reloadMouseSettings",
                                              [](const QByteArray& reply) -> std::optional<quint8> {
            const std::optional<MouseSettingsHeader> header = MouseSettingsHeader::parse(reply);
            if (!header) {
                LOG_ERROR << "Mouse settings reply too short: " << reply.size() << " of " << MouseSettingsHeader::kSize
                          << " bytes";
                return std::nullopt;
            }
            return header->selectedSlot;
        });
    };
    const auto wanted = [this, ticket] {
        return !d->writes.outdates(ticket, d->settings, zelModuleLogger, "Selected DPI slot");
    };
    SteadyReads::run<quint8>(context, read, wanted, [this](const SteadyReads::Outcome<quint8>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Failed to load device MousePerformance data. Going to retry...";
            else
                LOG_WARNING << "No two reads in a row of the selected DPI slot agreed in " << SteadyReads::kReads
                            << " reads: it is read again later";
            readBackAgain([this] { reloadMouseSettings(); });
            return;
        }
        readBackSettled();
        const int slot = *outcome.steady;
        d->settings.current().selectedDpi = slot;
        LOG_DEBUG << "Selected DPI: " << slot;
        emit selectedDpiChanged(slot);
        d->settings.save();
    }, Evision::answersInDoubtOf(d->memory));
}

void MousePerformance_Evision::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    IMousePerformance::onDependenciesSetup(controller);
    d->besideHaptics = controller->hasFeature(QStringLiteral("IHaptics"));
}

bool MousePerformance_Evision::besideHaptics() const
{
    if (!d->besideHaptics) {
        // Asked before the device was set up: the controller answers while it lives.
        const auto device = controller().lock();
        if (!device)
            return false;
        d->besideHaptics = device->hasFeature(QStringLiteral("IHaptics"));
    }
    return *d->besideHaptics;
}

ModeTable::Field MousePerformance_Evision::recordField() const
{
    return besideHaptics() ? ModeTable::kMouseRecordBesideHaptics : ModeTable::kMouseRecord;
}

QVector<ModeTable::Field> MousePerformance_Evision::modeTableFields() const
{
    return {recordField()};
}

void MousePerformance_Evision::releaseReferences()
{
    IMousePerformance::releaseReferences();
    d->memory.reset();
}
