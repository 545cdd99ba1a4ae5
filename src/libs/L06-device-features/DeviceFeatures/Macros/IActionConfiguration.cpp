#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"
#include "kits/futures/Futures.h"
#include "kits/log/LogContainer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>

#include <exception>

LOG_MODULE(FeatureModuleNames::kIActionConfiguration);

using DeviceKeys::Key;

namespace {

const QVector<Key> kDefaultHiddenKeys{Key::Key_Fn};
const QVector<Key> kDefaultHiddenKeysFn{Key::Key_Fn,   Key::Key_Escape, Key::Key_Vorlan, Key::Key_F4,    Key::Key_F5,
                                        Key::Key_F6,   Key::Key_F7,     Key::Key_F8,     Key::Key_F9,    Key::Key_F12,
                                        Key::Key_Pause, Key::Key_End,   Key::Key_Return, Key::Key_Space};

bool readConfigBool(const QJsonValue& json)
{
    bool value = false;
    JsonUtils::readBool(json, value);
    return value;
}

} // namespace

IActionConfiguration::IActionConfiguration(const std::weak_ptr<DeviceController>& controller,
                                           const QJsonValue& config, std::unique_ptr<TextTyper> typer)
    : FeatureBase(controller, config), m_typer(std::move(typer))
{
    LOG_DEBUG << "IActionConfiguration";
    ActionData::registerMetaTypes();
    m_hiddenKeys = kDefaultHiddenKeys;
    m_hiddenKeysFn = kDefaultHiddenKeysFn;
    readConfig(config);
    if (!m_typer)
        m_typer = std::make_unique<TextTyper>();

    onDeviceComplete(this->controller(), lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const std::shared_ptr<DeviceController>& device) { connectEventsMonitor(device); });
}

IActionConfiguration::~IActionConfiguration()
{
    LOG_DEBUG << "~IActionConfiguration";
}

void IActionConfiguration::readConfig(const QJsonValue& config)
{
    if (!config.isObject())
        return;
    const QJsonObject object = config.toObject();
    if (const QJsonValue value = object.value(QLatin1String("maxMacroCommandCount")); !value.isUndefined()) {
        m_maxMacroCommandCount = JsonSerialization::readInt32(value);
        LOG_DEBUG << "Maximum count of macro commands (" << m_maxMacroCommandCount << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("hasKnobMediaButton")); !value.isUndefined()) {
        m_hasKnobMediaButton = readConfigBool(value);
        LOG_DEBUG << "Knob media button availability (" << m_hasKnobMediaButton << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("canDisableKeys")); !value.isUndefined()) {
        m_canDisableKeys = readConfigBool(value);
        LOG_DEBUG << "Disabling keys availability (" << m_canDisableKeys << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("hasTextActions")); !value.isUndefined()) {
        m_hasTextActions = readConfigBool(value);
        LOG_DEBUG << "Text actions availability (" << m_hasTextActions << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("hiddenKeys")); !value.isUndefined()) {
        m_hiddenKeys = enumListFromConfig<Key>(value);
        LOG_DEBUG << "The disabled kes for main layer (" << Log::container(m_hiddenKeys) << ") loaded from config";
    }
    if (const QJsonValue value = object.value(QLatin1String("hiddenKeysFn")); !value.isUndefined()) {
        m_hiddenKeysFn = enumListFromConfig<Key>(value);
        LOG_DEBUG << "The disabled kes for Fn layer (" << Log::container(m_hiddenKeysFn) << ") loaded from config";
    }
}

void IActionConfiguration::connectEventsMonitor(const std::shared_ptr<DeviceController>& device)
{
    if (!device->hasFeature(QStringLiteral("IEventsMonitor")))
        return; // a device without an event monitor never types text actions
    m_eventsMonitor = std::dynamic_pointer_cast<IEventsMonitor>(device->getFeature(QStringLiteral("IEventsMonitor")));
    device->loggedAssert(m_eventsMonitor != nullptr);
    if (!m_eventsMonitor)
        return;
    connect(m_eventsMonitor.get(), &IEventsMonitor::keyStringAssigned, lifetimeContext(), [this](Key key) {
        // During a re-initialisation the active layer's actions may be stale.
        if (available())
            typeAssignedKeyText(key);
    });
}

QStringList IActionConfiguration::names() const
{
    return {QStringLiteral("IActionConfiguration")};
}

Settings::Category IActionConfiguration::settingsCategory() const
{
    return Settings::Category::Actions;
}

QVariant IActionConfiguration::newAction() const
{
    LOG_DEBUG << "newAction";
    ActionData action;
    action.title = QCoreApplication::translate("IActionConfiguration", "Action");
    return QVariant::fromValue(action);
}

void IActionConfiguration::setWriteEnabled(bool enabled)
{
    if (enabled == m_writeEnabled)
        return;
    m_writeEnabled = enabled;
    emit writeEnabledChanged(enabled);
}

LayersParameters::LayersList IActionConfiguration::layers() const
{
    return {};
}

LayersParameters::Layers IActionConfiguration::activeLayer() const
{
    return LayersParameters::WinDefault;
}

void IActionConfiguration::setActiveLayer(LayersParameters::Layers) {}

bool IActionConfiguration::isActiveLayerFn() const
{
    return false;
}

QFuture<bool> IActionConfiguration::write(const QList<ActionData>& actions, LayerOpt layer)
{
    if (!m_writeEnabled) {
        LOG_INFO << "Writing is currently disabled and will be skipped";
        return UtilsQt::createReadyFuture(false);
    }
    QFuture<bool> future = writeImpl(actions, layer);

    // Writes still waiting for their turn are superseded by this one.
    for (auto& [id, pending] : m_pendingWrites) {
        if (!pending.isStarted())
            pending.cancel();
    }

    const quint64 id = m_writeCounter++;
    m_pendingWrites.emplace(id, future);
    QElapsedTimer elapsed;
    elapsed.start();
    UtilsQt::onFinished(future, lifetimeContext(), [this, id, elapsed](const QFuture<bool>& finished) {
        if (UtilsQt::hasOutcome(finished))
            LOG_DEBUG << "Written " << id << " in " << elapsed.elapsed() << " ms";
        else
            LOG_DEBUG << "Canceled " << id << " in " << elapsed.elapsed() << " ms";
        m_pendingWrites.erase(id);
    });
    return future;
}

void IActionConfiguration::typeAssignedKeyText(Key key)
{
    LOG_DEBUG << "typeAssignedKeyText";
    const std::optional<ActionData> action = get(key);
    if (!action) {
        LOG_ERROR << "No action assigned to pressed key";
        return;
    }
    if (action->type != ActionParameters::Text) {
        LOG_ERROR << "No text action assigned to pressed key";
        return;
    }
    const QVector<uint> ucs4 = action->assignedText().toUcs4();
    std::u32string text;
    text.reserve(size_t(ucs4.size()));
    for (uint codePoint : ucs4)
        text.push_back(char32_t(codePoint));
    try {
        m_typer->typeText(text);
    } catch (const std::exception& error) {
        LOG_ERROR << "Failed to print assigned text: " << Log::raw(QString::fromStdString(error.what()));
    }
}

bool IActionConfiguration::hasMacrosToWrite(const QList<ActionData>& actions, bool onlyChanged)
{
    return std::any_of(actions.cbegin(), actions.cend(), [onlyChanged](const ActionData& action) {
        return action.type == ActionParameters::Macro && action.isCompleted() && (!onlyChanged || action.macroChanged);
    });
}

QList<ActionData> IActionConfiguration::actionsOfType(const QList<ActionData>& actions, ActionParameters::Type type,
                                                      bool onlyCompleted)
{
    QList<ActionData> result;
    for (const ActionData& action : actions) {
        if (action.type == type && (!onlyCompleted || action.isCompleted()))
            result.append(action);
    }
    return result;
}

void IActionConfiguration::shiftMacroIndexes(QList<ActionData>& actions, int removedIndex)
{
    for (ActionData& action : actions) {
        if (action.macroIndex() > removedIndex)
            action.setMacroIndex(action.macroIndex() - 1);
    }
}

void IActionConfiguration::releaseReferences()
{
    m_eventsMonitor.reset();
    FeatureBase::releaseReferences();
}
