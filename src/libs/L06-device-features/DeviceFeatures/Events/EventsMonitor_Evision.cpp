#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Evision.h"

#include "DeviceKeys/ActionRemaps.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "kits/futures/AwaitWithin.h"
#include "kits/futures/Futures.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTimer>

LOG_MODULE("EventsMonitor_Evision");

using DeviceKeys::Key;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace {

constexpr int kShortReportSize = 3;
constexpr int kLongReportSize = 9;
// Where the key index and the event byte lie in each report form.
constexpr int kShortIndexByte = 1;
constexpr int kLongIndexByte = 3;

const char kInitializeContext[] = "EventsMonitor_Evision::initialize";
const char kCheckContext[] = "EventsMonitor_Evision::checkProfileIndex";
const char kNoMemory[] = "The device has no table memory";

// Key data of a report, written only at Verbose level: a log taken with -v must
// not hold what the user typed.
void logKeyLine(const char* prefix, quint8 index, Key key)
{
    LOG_VERBOSE << prefix << uint(index) << ", "
                << QString::fromLatin1(QMetaEnum::fromType<Key>().valueToKey(int(key))) << " (**SENSITIVE**)";
}

} // namespace

EventsMonitor_Evision::EventsMonitor_Evision(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& protocolObjects)
    : IEventsMonitor(controller, config)
{
    LOG_DEBUG << "EventsMonitor_Evision";
    for (const std::any& object : protocolObjects) {
        if (const auto* transport = std::any_cast<std::shared_ptr<TransportUsbHid>>(&object)) {
            m_transports << *transport;
            (*transport)->propagateInvalidationTo(this);
        }
    }
    m_memory = findMemoryController(protocolObjects);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    if (const std::shared_ptr<DeviceController> device = controller.lock()) {
        UtilsQt::onFinished(device->initFuture(), lifetimeContext(),
                            [this](const QFuture<void>& initFuture) { onControllerReady(initFuture); });
    }
}

EventsMonitor_Evision::~EventsMonitor_Evision()
{
    LOG_DEBUG << "~EventsMonitor_Evision";
}

QStringList EventsMonitor_Evision::names() const
{
    return IEventsMonitor::names() << QStringLiteral("EventsMonitor_Evision");
}

void EventsMonitor_Evision::onControllerReady(const QFuture<void>& initFuture)
{
    if (initFuture.isCanceled()) {
        LOG_ERROR << "Unexpected: DeviceController initialization cancelled!";
        return;
    }
    const std::shared_ptr<DeviceController> device = controller().lock();
    if (!device) {
        LOG_WARNING << "DeviceController disappeared!";
        return;
    }
    m_deviceInfo = device->getFeature<IDeviceInfo>();
    if (device->hasFeature(QStringLiteral("IHwProfiles"))) {
        m_hwProfiles = device->getFeature<IHwProfiles>(true);
        if (m_hwProfiles)
            m_hwProfiles->propagateInvalidationTo(this);
    }
    if (QObject* context = initContext())
        QTimer::singleShot(0, context, [this] { initialize(); });
}

void EventsMonitor_Evision::initialize()
{
    LOG_DEBUG;
    if (!initializeProtocol()) {
        startListening();
    } else if (!m_memory || !m_memory->isValid()) {
        // Nothing to exchange Stx/Etx with, now or later: no retry.
        LOG_ERROR << "Failed to initialize EventsMonitor_Evision: "
                  << WriteOperationResult::failed(kInitializeContext, QLatin1String(kNoMemory), WriteError::ErrorOnWrite);
    } else {
        // A write that fails can invalidate the device on the spot, and this feature
        // with it, which drops m_memory while its queue is still sending.
        const std::shared_ptr<Evision::IMemory> memory = m_memory;
        const QFuture<WriteResult> stx = memory->writeTable(Protocol::CmdId::Stx, QByteArray());
        const QFuture<WriteResult> etx = memory->writeTable(Protocol::CmdId::Etx, QByteArray());
        const auto both = UtilsQt::mergeFuturesAll(initContext(), stx, etx);
        UtilsQt::onFinished(both, initContext(), [this](const auto& finished) {
            const auto results = UtilsQt::resultOf(finished);
            const WriteOperationResult outcome = results ? WriteOperationResult::combine(kInitializeContext, *results)
                                                         : WriteOperationResult::canceled(kInitializeContext);
            if (concludeInitialization(outcome, zelModuleLogger, "Failed to initialize EventsMonitor_Evision: "))
                startListening();
        });
    }

    if (supportsAppConnectionStatus()) {
        setAppConnectionStatus(true);
        if (QCoreApplication* application = QCoreApplication::instance())
            connect(application, &QCoreApplication::aboutToQuit, this, [this] { flushDisconnectedStatus(); });
    }
}

void EventsMonitor_Evision::startListening()
{
    for (const std::shared_ptr<TransportUsbHid>& transport : qAsConst(m_transports)) {
        if (transport->isValid())
            connect(transport.get(), &ITransport::newData, initContext(), [this](const QByteArray& report) { onNewData(report); });
    }
    setAvailable(true);
}

void EventsMonitor_Evision::onNewData(const QByteArray& report)
{
    LOG_DEBUG;
    int indexByte = 0;
    if (report.size() == kShortReportSize) {
        indexByte = kShortIndexByte;
    } else if (report.size() == kLongReportSize) {
        indexByte = kLongIndexByte;
    } else {
        LOG_DEBUG << "No known conversion to key events";
        return;
    }
    const auto index = quint8(report.at(indexByte));
    const auto code = quint8(report.at(indexByte + 1));

    if (!m_deviceInfo || !m_deviceInfo->available())
        return;

    Key key = Key::Key_Unknown;
    if (const std::optional<Key> found = m_deviceInfo->keyInfoByIndex(index)) {
        key = *found;
    } else {
        // Media keys come as one consumer usage over both bytes.
        const auto usage = quint16(index | (code << 8));
        if (const std::optional<DeviceKeys::MediaKey> mediaKey = ActionRemaps::mediaKeyFromUsage(usage)) {
            LOG_DEBUG << "Media key pressed: " << *mediaKey << " (ignored)";
            return;
        }
        LOG_WARNING << "Can't find key with index " << uint(index);
    }
    if (key == Key::Key_Fn) {
        LOG_DEBUG << "Fn key direct event (ignored)";
        return;
    }

    const std::optional<ActionParameters::MonitorKeyEvent> event = ActionRemaps::monitorKeyEventFromCode(code);
    if (!event) {
        LOG_WARNING << "Unknown event type - " << uint(code);
        return;
    }
    const bool modifier = isModifierKey(key);
    switch (*event) {
    case ActionParameters::Press:
        logKeyLine("Key pressed: ", index, key);
        emit keyPressRelease(modifier ? ActionParameters::ModifierKeyPress : ActionParameters::KeyPress, key);
        break;
    case ActionParameters::Release:
        logKeyLine("Key released: ", index, key);
        emit keyPressRelease(modifier ? ActionParameters::ModifierKeyRelease : ActionParameters::KeyRelease, key);
        break;
    case ActionParameters::StringAssigned:
        logKeyLine("Text action trigger: ", index, key);
        emit keyStringAssigned(key);
        break;
    case ActionParameters::ConfirmStringAssigned:
        logKeyLine("Text action trigger with confirmation: ", index, key);
        sendTextConfirmation();
        break;
    case ActionParameters::FnKeyPress:
        LOG_DEBUG << "Fn key pressed (**SENSITIVE**)";
        onFnKeyPress();
        break;
    case ActionParameters::FnKeyRelease:
        LOG_DEBUG << "Fn key released (**SENSITIVE**)";
        emit settingsChanged();
        break;
    default:
        LOG_ERROR << "Unexpected switch-case (key event)";
        break;
    }
}

void EventsMonitor_Evision::onFnKeyPress()
{
    if (!m_hwProfiles) {
        emit settingsChanged();
        return;
    }
    LOG_DEBUG << "Checking profile index";
    UtilsQt::onFinished(checkProfileIndex(), lifetimeContext(), [this](const QFuture<std::optional<bool>>& checked) {
        // A cancelled check counts as no switch. A failed one may have missed
        // one: the hardware profiles read the index themselves (and again until
        // they have it), the other features their values.
        const std::optional<std::optional<bool>> result = UtilsQt::resultOf(checked);
        const bool failed = result && !*result;
        const bool switched = result && result->value_or(false);
        if (switched || failed)
            emit profileSwitched();
        if (!switched)
            emit settingsChanged();
    });
}

QFuture<std::optional<bool>> EventsMonitor_Evision::checkProfileIndex()
{
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<std::optional<bool>>();
    if (!m_memory || !m_memory->isValid() || !m_hwProfiles) {
        // Nothing left to read the device with: nobody could.
        LOG_ERROR << "Failed to check profile index: "
                  << WriteOperationResult::failed(kCheckContext, QLatin1String(kNoMemory), WriteError::ErrorOnWrite);
        return UtilsQt::createReadyFuture(std::optional<bool>(false));
    }
    const std::shared_ptr<Evision::IMemory> memory = m_memory; // outlives an invalidation the request causes
    // The keyboard switches by itself: a late or doubled answer of an earlier
    // read must not hide a switch, so the index counts once two reads agree.
    const SteadyReads::Read<int> read = [this, memory](int n) {
        const QFuture<ReadResult> bytes =
            memory->readTable(Protocol::CmdId::ModeTableRead, quint16(SteadyReads::lengthOf(ModeTable::kProfileIndex.size, n)),
                              ModeTable::address(ModeTable::kProfileIndex, 0), false);
        // (An empty outer optional would cancel the future: a failed read is an empty inner one.)
        using Read = std::optional<std::optional<int>>;
        return UtilsQt::convert(bytes, lifetimeContext(), [](const ReadResult& result) -> Read {
            const QByteArray* reply = std::get_if<QByteArray>(&result);
            if (!reply) {
                LOG_ERROR << "Failed to check profile index: " << WriteOperationResult::fromWriteResult(kCheckContext, result);
                return Read(std::in_place);
            }
            if (reply->isEmpty()) {
                LOG_ERROR << "Failed to check profile index: "
                          << WriteOperationResult::failed(kCheckContext, QStringLiteral("Empty reply"), WriteError::ErrorOnWrite);
                return Read(std::in_place);
            }
            return Read(std::in_place, int(quint8(reply->at(0))));
        });
    };
    UtilsQt::Promise<std::optional<bool>> checked;
    SteadyReads::run<int>(context, read, [] { return true; }, [this, checked](const SteadyReads::Outcome<int>& outcome) mutable {
        // No two reads that agree: a failed check, which the hardware profiles follow by reading it themselves.
        if (!outcome.steady)
            checked.finish(std::optional<bool>());
        else
            checked.finish(std::optional<bool>(m_hwProfiles && *outcome.steady != m_hwProfiles->currentIndex()));
    }, Evision::answersInDoubtOf(memory));
    return checked.future();
}

QFuture<WriteResult> EventsMonitor_Evision::writeStatus(Protocol::CmdId command, quint8 value)
{
    if (!m_memory || !m_memory->isValid())
        return UtilsQt::createCanceledFuture<WriteResult>();
    const std::shared_ptr<Evision::IMemory> memory = m_memory; // outlives an invalidation the write causes
    return memory->writeTable(command, QByteArray(1, char(value)));
}

void EventsMonitor_Evision::sendTextConfirmation()
{
    LOG_DEBUG;
    writeStatus(Protocol::CmdId::ConfirmKeyPress, 0x01);
}

void EventsMonitor_Evision::setAppConnectionStatus(bool connected)
{
    writeStatus(Protocol::CmdId::SetAppConnectionStatus, connected ? 0x01 : 0x00);
}

void EventsMonitor_Evision::flushDisconnectedStatus(std::chrono::milliseconds timeout)
{
    const QFuture<WriteResult> written = writeStatus(Protocol::CmdId::SetAppConnectionStatus, 0x00);
    // The main loop has ended: run a short one of our own until the device took
    // the write, so that the program does not quit before it went out.
    if (!UtilsQt::awaitWithin(written, timeout)) {
        LOG_WARNING << "The device did not take the disconnected status within " << int(timeout.count()) << " ms";
    }
}

void EventsMonitor_Evision::releaseReferences()
{
    m_hwProfiles.reset();
    m_deviceInfo.reset();
    m_memory.reset();
    m_transports.clear();
    IEventsMonitor::releaseReferences();
}
