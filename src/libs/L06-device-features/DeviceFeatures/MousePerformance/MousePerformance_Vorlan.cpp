#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"

#include "Settings/StoredSettingsSchemas.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseModeTable.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"

#include <QJsonObject>

#include <tuple>

LOG_MODULE(FeatureModuleNames::kMousePerformance_Vorlan);

namespace {

const char* const kClassName = "MousePerformance_Vorlan";
// The firmware refuses a request without its checksum.
constexpr bool kChecksummed = true;

// What the profile keeps for the mouse. Version 0 had no scrolling switch (it
// was on); a version newer than this program knows reads as the defaults.
struct MouseSettings_v0_3_10_1
{
    static const QVector<int>& defaultDpis()
    {
        static const QVector<int> dpis{1000, 2000, 3000, 4000};
        return dpis;
    }

    int selectedDpi = 0;
    QVector<int> dpiSlots = defaultDpis();
    bool horizontalScrollEnabled = true;

    static constexpr quint8 kJsonVersion = 1;

    QJsonObject writeJsonContent() const
    {
        return QJsonObject{{QStringLiteral("selectedDpi"), selectedDpi},
                           {QStringLiteral("dpiSlots"), IMousePerformance::writeDpiSlots(dpiSlots)},
                           {QStringLiteral("horizontalScrollEnabled"), JsonUtils::writeBool(horizontalScrollEnabled)}};
    }

    static MouseSettings_v0_3_10_1 readJsonContent(const QJsonValue& content, quint8 version)
    {
        MouseSettings_v0_3_10_1 settings;
        if (version > kJsonVersion)
            return settings;
        const QJsonObject object = content.toObject();
        settings.selectedDpi = JsonSerialization::readInt32(object.value(QLatin1String("selectedDpi")));
        settings.dpiSlots = IMousePerformance::readDpiSlots(object.value(QLatin1String("dpiSlots")));
        if (version >= 1)
            JsonUtils::readBool(object.value(QLatin1String("horizontalScrollEnabled")), settings.horizontalScrollEnabled);
        return settings;
    }
};

} // namespace

UtilsQt::JsonValidator::NodePtr MousePerformance_Vorlan::storedSettingsSchema()
{
    return StoredSettingsSchemas::of<MouseSettings_v0_3_10_1>();
}

struct MousePerformance_Vorlan::Private
{
    std::shared_ptr<Evision::IMemory> memory;
    FeatureSettings<MouseSettings_v0_3_10_1, ProfilesController> settings;
    // Writes of the selected slot, against which a read of it is checked.
    WriteGeneration slotWrites;
};

std::optional<MousePerformance_Vorlan::SelectedDpiSlotPacket> MousePerformance_Vorlan::SelectedDpiSlotPacket::parse(
    const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    return SelectedDpiSlotPacket{quint8(reply.at(0))};
}

MousePerformance_Vorlan::MousePerformance_Vorlan(const std::weak_ptr<DeviceController>& controller,
                                                 const QJsonValue& config, const QList<std::any>& transports)
    : IMousePerformance(controller, config)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG << "MousePerformance_Vorlan";
    loadConfig(config);
    checkSlotCount();
    // Without table memory the feature stays unavailable; the search has said why.
    d->memory = findMemoryController(transports);
    if (d->memory)
        d->memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = false;
    flags.usesHwProfiles = false;
    flags.usesEventsMonitor = true;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = false;
    setDependencyFlags(flags);
}

MousePerformance_Vorlan::~MousePerformance_Vorlan()
{
    LOG_DEBUG << "~MousePerformance_Vorlan";
}

QStringList MousePerformance_Vorlan::names() const
{
    return IMousePerformance::names() << QString::fromLatin1(kClassName);
}

IFeatureSettings* MousePerformance_Vorlan::settings()
{
    return &d->settings;
}

void MousePerformance_Vorlan::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* context = initContext();
    if (!d->memory || !context) {
        LOG_DEBUG << "No table memory: nothing to initialize";
        return;
    }
    auto& stored = d->settings;
    stored.setup(QString::fromLatin1(kClassName), deviceUid() ? deviceUid()->uid() : 0, settingsCategory());
    const MouseSettings_v0_3_10_1 before = stored.reload();
    stored.current().dpiSlots = completeDpis(stored.current().dpiSlots, MouseSettings_v0_3_10_1::defaultDpis());

    const QFuture<bool> header = writeData();
    const QFuture<bool> slot = setSelectedDpiSlot(stored.current().selectedDpi);
    const QFuture<bool> scrolling = setHorizontalScrollMode(stored.current().horizontalScrollEnabled);
    using All = std::tuple<std::optional<bool>, std::optional<bool>, std::optional<bool>>;
    const QFuture<All> all = UtilsQt::mergeFuturesAll(lifetimeContext(), header, slot, scrolling);
    UtilsQt::onFinished(all, context, [this, before](const QFuture<All>& finished) {
        const std::optional<All> results = UtilsQt::resultOf(finished);
        const BoolOperationResult outcome =
            results ? BoolOperationResult::combine("MousePerformance_Vorlan::initialize", *results)
                    : BoolOperationResult::canceled("MousePerformance_Vorlan::initialize");
        if (!concludeInitialization(outcome, zelModuleLogger, "Failed to initialize MousePerformance_Vorlan: "))
            return;
        setAvailable(true);
        const MouseSettings_v0_3_10_1& now = d->settings.current();
        if (now.selectedDpi != before.selectedDpi)
            emit selectedDpiChanged(now.selectedDpi);
        if (now.dpiSlots != before.dpiSlots)
            emit dpisChanged(now.dpiSlots);
        if (now.horizontalScrollEnabled != before.horizontalScrollEnabled)
            emit horizontalScrollEnabledChanged(now.horizontalScrollEnabled);
    });
}

int MousePerformance_Vorlan::selectedDpi() const
{
    return d->settings.current().selectedDpi;
}

QFuture<bool> MousePerformance_Vorlan::setSelectedDpi(int index)
{
    LOG_DEBUG << "setSelectedDpi";
    return changeSetting(
        d->settings.current().selectedDpi, index, [this](int value) { emit selectedDpiChanged(value); },
        [this] { d->settings.save(); }, [this, index] { return setSelectedDpiSlot(index); });
}

QVector<int> MousePerformance_Vorlan::dpis() const
{
    return d->settings.current().dpiSlots;
}

QFuture<bool> MousePerformance_Vorlan::setDpis(const QVector<int>& dpis)
{
    LOG_DEBUG << "setDpis";
    return changeSetting(
        d->settings.current().dpiSlots, completeDpis(dpis, this->dpis()),
        [this](const QVector<int>& value) { emit dpisChanged(value); }, [this] { d->settings.save(); },
        [this] { return writeData(); });
}

bool MousePerformance_Vorlan::horizontalScrollEnabled() const
{
    return d->settings.current().horizontalScrollEnabled;
}

QFuture<bool> MousePerformance_Vorlan::setHorizontalScrollEnabled(bool enabled)
{
    LOG_DEBUG << "setHorizontalScrollEnabled";
    return changeSetting(
        d->settings.current().horizontalScrollEnabled, enabled,
        [this](bool value) { emit horizontalScrollEnabledChanged(value); }, [this] { d->settings.save(); },
        [this, enabled] { return setHorizontalScrollMode(enabled); });
}

QByteArray MousePerformance_Vorlan::prepareMouseSettingsHeader() const
{
    LOG_DEBUG << "prepareMouseSettingsHeader";
    QByteArray header(kHeaderSize, '\0');
    const QVector<int>& values = d->settings.current().dpiSlots;
    // The slot count is checked against the header at construction; the list is complete.
    for (int slot = 0; slot < dpiSlotCount() && slot < values.size(); ++slot) {
        const std::optional<quint8> code = dpiToCode(values.at(slot));
        if (!code) {
            LOG_CRITICAL << "Assertion failed: " << "dpiOpt.has_value()";
            continue;
        }
        header[2 * slot] = char(*code);
    }
    return header;
}

QFuture<bool> MousePerformance_Vorlan::writeData()
{
    LOG_DEBUG << "writeData";
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createReadyFuture(false);
    const auto write = d->memory->writeTable(MouseModeTable::kVorlanDpiTable, prepareMouseSettingsHeader(),
                                             MouseModeTable::kVorlanDpiTableOffset, false, kChecksummed);
    return ProtocolUtilities::toBoolFuture(write, context, "MousePerformance_Vorlan::writeData");
}

QFuture<bool> MousePerformance_Vorlan::setSelectedDpiSlot(int slot)
{
    d->slotWrites.advance();
    return writeByte(MouseModeTable::kWrite, MouseModeTable::kVorlanActiveSlotOffset, quint8(slot & 0xFF),
                     "MousePerformance_Vorlan::setSelectedDpiSlot");
}

QFuture<bool> MousePerformance_Vorlan::setHorizontalScrollMode(bool enabled)
{
    return writeByte(MouseModeTable::kWrite, MouseModeTable::kVorlanHorizontalScrollOffset, enabled ? 1 : 0,
                     "MousePerformance_Vorlan::setHorizontalScrollMode");
}

QFuture<bool> MousePerformance_Vorlan::writeByte(quint8 table, int offset, quint8 value, const char* tag)
{
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createReadyFuture(false);
    const auto write = d->memory->writeTable(table, QByteArray(1, char(value)), offset, false, kChecksummed);
    return ProtocolUtilities::toBoolFuture(write, context, tag);
}

QFuture<std::optional<quint8>> MousePerformance_Vorlan::getSelectedDpiSlot(int n)
{
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return UtilsQt::createCanceledFuture<std::optional<quint8>>();
    const auto read = d->memory->readTable(MouseModeTable::kRead, quint16(SteadyReads::lengthOf(ModeTable::kVorlanMouseSelectedDpiSlot.size, n)),
                                           MouseModeTable::kVorlanActiveSlotOffset, kChecksummed);
    return SteadyReads::fromReply<quint8>(read, context, "MousePerformance_Vorlan::getSelectedDpiSlot",
                                          [](const QByteArray& reply) -> std::optional<quint8> {
        const std::optional<SelectedDpiSlotPacket> packet = SelectedDpiSlotPacket::parse(reply);
        if (!packet)
            return std::nullopt;
        return packet->slot;
    });
}

void MousePerformance_Vorlan::reloadMouseSettings()
{
    LOG_DEBUG << "reloadMouseSettings";
    if (!available()) {
        LOG_WARNING << "IEventsMonitor::settingsChanged signal is ignored until MousePerformance_Vorlan becomes available";
        return;
    }
    QObject* context = lifetimeContext();
    if (!context || !d->memory)
        return;
    const WriteGeneration::Ticket ticket = d->slotWrites.ticket(d->settings);
    // The user switches the DPI slot on the mouse: it counts once two reads in a row agree.
    const auto wanted = [this, ticket] {
        return !d->slotWrites.outdates(ticket, d->settings, zelModuleLogger, "Selected DPI slot");
    };
    SteadyReads::run<quint8>(context, [this](int n) { return getSelectedDpiSlot(n); }, wanted,
                             [this](const SteadyReads::Outcome<quint8>& outcome) {
        if (!outcome.steady) {
            if (outcome.failed)
                LOG_ERROR << "Failed to load device MousePerformance_Vorlan DPI slot.";
            else
                LOG_WARNING << "No two reads in a row of the selected DPI slot agreed in " << SteadyReads::kReads
                            << " reads: the shown slot is kept";
            return;
        }
        const int slot = *outcome.steady;
        d->settings.current().selectedDpi = slot;
        LOG_DEBUG << "Selected DPI: " << slot;
        emit selectedDpiChanged(slot);
        d->settings.save();
    }, Evision::answersInDoubtOf(d->memory));
}

void MousePerformance_Vorlan::releaseReferences()
{
    IMousePerformance::releaseReferences();
    d->memory.reset();
}

QVector<ModeTable::Field> MousePerformance_Vorlan::modeTableFields() const
{
    return {ModeTable::kVorlanMouseSelectedDpiSlot, ModeTable::kHorizontalScrolling};
}
