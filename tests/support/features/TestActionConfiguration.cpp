#include "features/TestActionConfiguration.h"

#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"

#include <QFutureInterface>
#include <QJsonObject>
#include <QTimer>

TestActionConfiguration::TestActionConfiguration(const std::weak_ptr<DeviceController>& controller,
                                                 const QJsonValue& config, std::unique_ptr<TextTyper> typer)
    : IActionConfiguration(controller, config, std::move(typer))
{
    const QJsonValue layers = config.toObject().value(QLatin1String("layers"));
    if (!layers.isUndefined())
        m_layers = enumListFromConfig<LayersParameters::Layers>(layers);
    if (!m_layers.isEmpty())
        m_activeLayer = m_layers.constFirst();
}

TestActionConfiguration::TestActionConfiguration(const std::weak_ptr<DeviceController>& controller,
                                                 const QJsonValue& config, const QList<std::any>&)
    : TestActionConfiguration(controller, config, std::unique_ptr<TextTyper>())
{
}

QStringList TestActionConfiguration::names() const
{
    return IActionConfiguration::names() << QStringLiteral("ActionConfiguration_Test");
}

void TestActionConfiguration::initialize()
{
    IActionConfiguration::initialize();
    setAvailable(true);
    emit actionsSettingsChanged();
}

void TestActionConfiguration::addAction(const ActionData& action)
{
    activeList().append(action);
}

void TestActionConfiguration::removeAction(int index)
{
    QList<ActionData>& list = activeList();
    if (index < 0 || index >= list.size())
        return;
    const int macroIndex = list.at(index).macroIndex();
    list.removeAt(index);
    if (macroIndex >= 0)
        shiftMacroIndexes(list, macroIndex);
}

bool TestActionConfiguration::editAction(int index, const ActionData& action)
{
    QList<ActionData>& list = activeList();
    if (index < 0 || index >= list.size() || list.at(index) == action)
        return false;
    list[index] = action;
    write({action});
    return true;
}

int TestActionConfiguration::size() const
{
    return activeList().size();
}

ActionData TestActionConfiguration::at(int index) const
{
    return activeList().value(index);
}

std::optional<ActionData> TestActionConfiguration::get(DeviceKeys::Key key) const
{
    for (const ActionData& action : activeList()) {
        if (action.boundKey == key)
            return action;
    }
    return std::nullopt;
}

void TestActionConfiguration::setActiveLayer(LayersParameters::Layers layer)
{
    if (layer == m_activeLayer)
        return;
    m_activeLayer = layer;
    emit activeLayerChanged(layer);
    emit isActiveLayerFnChanged(isActiveLayerFn());
    emit actionsSettingsChanged();
}

bool TestActionConfiguration::isActiveLayerFn() const
{
    return m_activeLayer == LayersParameters::WinFn || m_activeLayer == LayersParameters::MacFn;
}

const QList<ActionData>& TestActionConfiguration::activeList() const
{
    static const QList<ActionData> empty;
    const auto it = m_actions.find(m_activeLayer);
    return it == m_actions.end() ? empty : it->second;
}

QFuture<bool> TestActionConfiguration::writeImpl(const QList<ActionData>& actions, LayerOpt layer)
{
    m_writes.append(Write{actions, layer});
    QFutureInterface<bool> write;
    const bool result = m_writeResult;
    QTimer::singleShot(m_writeDelay, lifetimeContext(), [write, result]() mutable {
        if (write.isCanceled()) {
            write.reportFinished();
            return;
        }
        write.reportStarted();
        write.reportResult(result);
        write.reportFinished();
    });
    return write.future();
}
