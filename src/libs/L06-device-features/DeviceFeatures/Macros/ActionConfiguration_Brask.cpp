#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"

#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Macros/BraskActionFormat.h"
#include "L06-device-features/FeatureLibrary/BraskUsbModeWatch.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

LOG_MODULE(FeatureModuleNames::kActionConfiguration_Brask);

using Type = ActionParameters::Type;

namespace {

constexpr char kSetDataTag[] = "ActionConfiguration_Brask::setData";
constexpr char kInitializeContext[] = "ActionConfiguration_Brask::initialize";

QString commandName(quint8 command)
{
    return QStringLiteral("0x") + QString::number(command, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

} // namespace

ActionConfiguration_Brask::ActionConfiguration_Brask(const std::weak_ptr<DeviceController>& controller,
                                                     const QJsonValue& config, const QList<std::any>& transports,
                                                     std::unique_ptr<TextTyper> typer)
    : IActionConfiguration(controller, config, std::move(typer))
{
    LOG_DEBUG << "ActionConfiguration_Brask";
    m_actions = TransportRules::requiredOrBadCast<Brask::ActionsCtrl>(transports);
    m_actions->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesPairing = true;
    flags.usesHwProfiles = true;
    flags.usesEventsMonitor = false;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = true;
    setDependencyFlags(flags);
}

ActionConfiguration_Brask::~ActionConfiguration_Brask()
{
    LOG_DEBUG << "~ActionConfiguration_Brask";
}

QStringList ActionConfiguration_Brask::names() const
{
    return {QStringLiteral("IActionConfiguration"), QStringLiteral("ActionConfiguration_Brask")};
}

void ActionConfiguration_Brask::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    IActionConfiguration::onDependenciesSetup(controller);
    watchBraskUsbModeOnWireless(dependencyWatcher(), controller);
    // Each hardware profile has its own table, though the stored list is one for
    // all of them: the base re-initialises only per-profile settings, so follow
    // the switches here.
    if (const auto profiles = hwProfiles()) {
        connect(profiles.get(), &IHwProfiles::currentIndexChanged, lifetimeContext(), [this] {
            if (available())
                initialize();
        });
    }
    connect(this, &IActionConfiguration::writeEnabledChanged, lifetimeContext(), [this](bool enabled) {
        // Edits made while writing was off reach the device now (writeImpl writes
        // again what the mouse does not answer).
        if (enabled && available())
            write(m_settings.current().actionList);
    });
}

// ---- Initialisation -------------------------------------------------------------

void ActionConfiguration_Brask::initialize()
{
    LOG_DEBUG << "initialize";
    QObject* context = initContext();
    if (!context || !m_actions)
        return;
    setInitInProgress(true);
    // A newer initialisation (another profile switch) supersedes this one.
    const quint64 attempt = ++m_initAttempt;
    const bool onceMore = std::exchange(m_onceMorePending, false);
    const quint64 unansweredBefore = m_unanswered;
    m_settings.setup(QStringLiteral("ActionConfiguration_Brask"), deviceUid() ? deviceUid()->uid() : 0,
                     Settings::Category::Actions);
    const ActionsSettings before = m_settings.reload();
    LOG_DEBUG << "Actions list: " << current().actionList.size() << ", macros list: " << current().macroList.size();

    const QFuture<bool> cleared = clearDeviceActions();
    setForceMacroWrite(true);
    m_writingStored = true;
    const QFuture<bool> written = write(current().actionList);
    m_writingStored = false;
    setForceMacroWrite(false);

    const auto both = UtilsQt::mergeFuturesAll(context, cleared, written);
    using Both = std::tuple<std::optional<bool>, std::optional<bool>>;
    UtilsQt::onFinished(both, context,
                        [this, attempt, before, onceMore, unansweredBefore](const QFuture<Both>& finished) {
                            if (attempt != m_initAttempt)
                                return;
                            const std::optional<Both> results = UtilsQt::resultOf(finished);
                            onInitializeFinished(results ? BoolOperationResult::combine(kInitializeContext, *results)
                                                         : BoolOperationResult::canceled(kInitializeContext),
                                                 before);
                            if (results && m_unanswered != unansweredBefore && !onceMore)
                                writeOnceMore();
                        });
}

void ActionConfiguration_Brask::writeOnceMore()
{
    // The batch holds (a mouse that refuses a command would otherwise never be
    // available), but a request lost on the way would leave its button with
    // what it held before: one more pass, and no more, so that a refused
    // command costs that pass and never a loop.
    QObject* context = initContext();
    if (!context)
        return;
    LOG_WARNING << "The mouse did not answer every request of the initialisation; the actions are written once more";
    m_onceMorePending = true;
    QTimer::singleShot(retryDelay(), context, [this] {
        if (available())
            initialize();
    });
}

void ActionConfiguration_Brask::onInitializeFinished(const BoolOperationResult& outcome, const ActionsSettings& before)
{
    if (!outcome.isOk()) {
        // Writing switched off, or a request cancelled: the table is emptied and written again later.
        LOG_ERROR << "Failed to write settings on the device: " << outcome << ". Going to retry...";
        if (QObject* context = initContext())
            QTimer::singleShot(retryDelay(), context, [this] { initialize(); });
        return;
    }
    LOG_DEBUG << "Loaded settings successfully overwritten on the device";
    setAvailable(true);
    setInitInProgress(false);
    if (current().actionList != before.actionList || current().macroList != before.macroList)
        emit actionsSettingsChanged();
}

QFuture<bool> ActionConfiguration_Brask::clearDeviceActions()
{
    QList<QFuture<bool>> requests;
    for (int keyIndex = 1; keyIndex <= keysCount(); ++keyIndex)
        requests << setData(kEntryCommand, keyIndex, BraskActionFormat::emptyEntry());
    for (int slot = 0; slot < kClearedMacroSlots; ++slot)
        requests << setData(kMacroCommand, slot, QByteArray(BraskActionFormat::kEventSize, '\0'));
    return batchOf(requests, lifetimeContext());
}

// ---- Device requests ------------------------------------------------------------

QFuture<bool> ActionConfiguration_Brask::setData(quint8 command, int header, const QByteArray& payload)
{
    QObject* context = lifetimeContext();
    if (!m_actions || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const QFuture<bool> answered = ProtocolUtilities::toBoolFuture(
        m_actions->setData(command, QByteArray(1, char(quint8(header))), payload), context, kSetDataTag);
    UtilsQt::onFinished(answered, context, [this, command, header](const QFuture<bool>& finished) {
        if (UtilsQt::resultOf(finished) == std::optional<bool>(false)) {
            LOG_WARNING << "The mouse refused command " << Log::raw(commandName(command)) << " for " << header;
            ++m_unanswered;
        }
    });
    return answered;
}

QFuture<bool> ActionConfiguration_Brask::batchOf(const QList<QFuture<bool>>& requests, QObject* context)
{
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(UtilsQt::mergeFutures(context, requests), context,
                            [](const QVector<std::optional<bool>>& results) {
                                return std::all_of(results.cbegin(), results.cend(),
                                                   [](const std::optional<bool>& result) { return result.has_value(); });
                            });
}

QList<QFuture<bool>> ActionConfiguration_Brask::writeInternal(const QList<ActionData>& actions, bool clear)
{
    if (!writeEnabled()) {
        LOG_INFO << "Writing is currently disabled and will be skipped";
        return {};
    }
    QList<QFuture<bool>> requests;
    for (const ActionData& action : actions) {
        if (!action.isCompleted()) {
            LOG_WARNING << "Action " << Log::raw(action.title) << " is not completed";
            continue;
        }
        appendRequests(requests, action, clear);
    }
    if (requests.isEmpty()) {
        LOG_DEBUG << "No completed actions available to write";
    }
    return requests;
}

void ActionConfiguration_Brask::appendRequests(QList<QFuture<bool>>& requests, const ActionData& action, bool clear)
{
    const bool macro = action.type == Type::Macro;
    if (clear) {
        requests << setData(kEntryCommand, action.keyIndex, BraskActionFormat::emptyEntry());
        // A macro that never got a slot has nothing to empty.
        if (macro && action.deviceMacroIndex() >= 0)
            requests << setData(kMacroCommand, action.deviceMacroIndex(),
                                QByteArray(BraskActionFormat::kEventSize, '\0'));
        return;
    }
    const KeySequence& sequence = action.keySequence();
    if (macro && sequence.size() > BraskActionFormat::kMaxEvents) {
        LOG_WARNING << "Action " << Log::raw(action.title) << " has " << sequence.size() << " macro events, more than the "
                    << BraskActionFormat::kMaxEvents << " the mouse holds: not written";
        return;
    }
    if (macro && action.deviceMacroIndex() < 0) {
        LOG_WARNING << "Action " << Log::raw(action.title) << " finds no free macro slot on the mouse: not written";
        return;
    }
    const std::optional<QByteArray> entry = BraskActionFormat::entryOf(action);
    if (!entry) {
        LOG_WARNING << "Action " << Log::raw(action.title) << " maps to a key the mouse cannot send: not written";
        return;
    }
    requests << setData(kEntryCommand, action.keyIndex, *entry);
    if (!macro)
        return;
    const int events = int(BraskActionFormat::encodableEvents(sequence).size());
    if (events < sequence.size()) {
        LOG_WARNING << "Action " << Log::raw(action.title) << ": " << sequence.size() - events
                    << " macro events on keys the mouse cannot send are left out";
    }
    const QByteArray image = BraskActionFormat::macroImage(sequence);
    requests << setData(kMacroCommand, action.deviceMacroIndex(),
                        image.left(BraskActionFormat::kEventSize * std::max(events, 1)));
}

int ActionConfiguration_Brask::freeDeviceMacroIndex() const
{
    std::set<int> used;
    for (const ActionData& action : current().actionList) {
        if (action.type == Type::Macro && action.isCompleted() && action.deviceMacroIndex() != -1)
            used.insert(action.deviceMacroIndex());
    }
    for (int slot = 0; slot < keysCount(); ++slot) {
        if (!used.count(slot))
            return slot;
    }
    return -1;
}

int ActionConfiguration_Brask::keysCount() const
{
    return deviceInfo() ? int(deviceInfo()->keysInfo().size()) : 0;
}

// ---- Writing a change -----------------------------------------------------------

QFuture<bool> ActionConfiguration_Brask::writeImpl(const QList<ActionData>& actions, LayerOpt)
{
    LOG_DEBUG << "writeImpl";
    QList<ActionData>& stored = m_settings.current().actionList;
    QList<ActionData> toWrite;
    for (const ActionData& action : actions) {
        const auto found = std::find(stored.begin(), stored.end(), action);
        if (found == stored.end())
            continue;
        ActionData& kept = *found;
        if (!action.isCompleted()) {
            kept.setDeviceMacroIndex(-1);
            LOG_DEBUG << "Action " << Log::raw(action.title) << " is not completed";
            continue;
        }
        if (action.type != Type::Macro)
            kept.setDeviceMacroIndex(-1);
        else if (kept.deviceMacroIndex() < 0)
            kept.setDeviceMacroIndex(freeDeviceMacroIndex());
        toWrite << kept;
    }

    const QList<QFuture<bool>> requests = writeInternal(toWrite, false);
    if (!m_writingStored)
        writeAgainOnFailure(requests);
    if (hasMacrosToWrite(toWrite, !forceMacroWrite())) {
        for (ActionData& action : stored)
            action.macroChanged = false;
    }
    if (requests.isEmpty()) {
        LOG_DEBUG << "No actions available to write";
        return UtilsQt::createReadyFuture(true);
    }
    QObject* context = lifetimeContext();
    const QFuture<bool> batch = batchOf(requests, context);
    UtilsQt::onFinished(batch, context, [](const QFuture<bool>& finished) {
        if (!UtilsQt::resultOf(finished).value_or(false)) {
            LOG_WARNING << "Failed to write actions into the device";
        }
    });
    m_settings.save();
    return batch;
}

// ---- Editing --------------------------------------------------------------------

void ActionConfiguration_Brask::addAction(const ActionData& action)
{
    LOG_DEBUG << "addAction";
    ActionsSettings& stored = m_settings.current();
    ActionData added = action;
    added.setMacroIndex(stored.macroList.size());
    stored.macroList.append(KeySequence());
    added.setKeySequence(KeySequence());
    stored.actionList.append(added);
    m_settings.save();
}

void ActionConfiguration_Brask::removeAction(int index)
{
    LOG_DEBUG << "removeAction";
    ActionsSettings& stored = m_settings.current();
    if (index < 0 || index >= stored.actionList.size())
        return;
    const int macroIndex = stored.actionList.at(index).macroIndex();
    const bool slotRemoved = macroIndex >= 0 && macroIndex < stored.macroList.size();
    if (slotRemoved)
        stored.macroList.removeAt(macroIndex);
    const ActionData removed = stored.actionList.takeAt(index);
    if (slotRemoved)
        shiftMacroIndexes(stored.actionList, macroIndex);
    m_settings.save();
    // An action not completed never reached the mouse: nothing of it to clear.
    if (removed.isCompleted())
        writeAgainOnFailure(writeInternal({removed}, true));
}

bool ActionConfiguration_Brask::editAction(int index, const ActionData& action)
{
    LOG_DEBUG << "editAction";
    QList<ActionData>& list = m_settings.current().actionList;
    if (index < 0 || index >= list.size())
        return false;
    const ActionData old = list.at(index);
    if (old == action)
        return false;
    // Only a completed action is on the mouse: a user key still without its
    // key (just created, its target not chosen yet) has nothing to clear.
    if (old.isCompleted())
        writeAgainOnFailure(writeInternal({old}, true));
    list[index] = action;
    m_settings.save();
    write({list.at(index)});
    return true;
}

void ActionConfiguration_Brask::writeAgainOnFailure(const QList<QFuture<bool>>& requests)
{
    // A request of an edit the mouse did not answer would leave the button
    // with its old action while the program shows the new one: everything is
    // written again (a refused command too; that pass's own losses get the one
    // more pass of an initialisation).
    for (const QFuture<bool>& request : requests)
        resyncOnFailure(request);
}

int ActionConfiguration_Brask::size() const
{
    LOG_DEBUG << "size";
    return current().actionList.size();
}

ActionData ActionConfiguration_Brask::at(int index) const
{
    LOG_DEBUG << "at";
    return current().actionList.value(index);
}

std::optional<ActionData> ActionConfiguration_Brask::get(DeviceKeys::Key key) const
{
    LOG_DEBUG << "get";
    for (const ActionData& action : current().actionList) {
        if (action.boundKey == key)
            return action;
    }
    return std::nullopt;
}

bool ActionConfiguration_Brask::macrosAvailable() const
{
    LOG_DEBUG << "macrosAvailable";
    return actionsOfType(current().actionList, Type::Macro, false).size() < kMaxMacroActions;
}

int ActionConfiguration_Brask::macroCommandsAvailable(int index) const
{
    const QList<ActionData>& list = current().actionList;
    if (index < 0 || index >= list.size())
        return BraskActionFormat::kMaxEvents;
    return BraskActionFormat::kMaxEvents - int(list.at(index).keySequence().size());
}

void ActionConfiguration_Brask::releaseReferences()
{
    m_actions.reset();
    IActionConfiguration::releaseReferences();
}
