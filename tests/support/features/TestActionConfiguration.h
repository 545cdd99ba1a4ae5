#pragma once

// The least concrete action feature, for the tests of the action interface and
// the QML tests of the action screens. It keeps its user keys in memory, one
// list per layer, and becomes available as soon as its dependencies are.
//
// Config, besides the interface's keys: "layers", a list of layer names (none
// by default, which means one list and no layer switching).
//
// Its device writes are recorded, not sent: each reports itself started one
// writeDelay() after it was asked for (unless a newer write cancelled it
// meanwhile) and finishes with writeResult() right away.

#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"

#include <QList>

#include <any>
#include <chrono>
#include <map>

class TestActionConfiguration : public IActionConfiguration
{
    Q_OBJECT

public:
    struct Write
    {
        QList<ActionData> actions;
        LayerOpt layer;
    };

    TestActionConfiguration(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                            std::unique_ptr<TextTyper> typer = nullptr);
    // The registry's creator form; the protocol objects are not used.
    TestActionConfiguration(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                            const QList<std::any>& protocolObjects);

    QStringList names() const override;
    void initialize() override;

    void addAction(const ActionData& action) override;
    void removeAction(int index) override;
    bool editAction(int index, const ActionData& action) override;
    int size() const override;
    ActionData at(int index) const override;
    std::optional<ActionData> get(DeviceKeys::Key key) const override;
    bool macrosAvailable() const override { return true; }
    int macroCommandsAvailable(int) const override { return maxMacroCommandCount(); }

    LayersParameters::LayersList layers() const override { return m_layers; }
    LayersParameters::Layers activeLayer() const override { return m_activeLayer; }
    void setActiveLayer(LayersParameters::Layers layer) override;
    bool isActiveLayerFn() const override;

    // Every writeImpl call, in order, whether or not it got to start.
    const QList<Write>& writes() const { return m_writes; }
    void setWriteDelay(std::chrono::milliseconds delay) { m_writeDelay = delay; }
    void setWriteResult(bool result) { m_writeResult = result; }

protected:
    QFuture<bool> writeImpl(const QList<ActionData>& actions, LayerOpt layer) override;

private:
    QList<ActionData>& activeList() { return m_actions[m_activeLayer]; }
    const QList<ActionData>& activeList() const;

    LayersParameters::LayersList m_layers;
    LayersParameters::Layers m_activeLayer = LayersParameters::WinDefault;
    std::map<LayersParameters::Layers, QList<ActionData>> m_actions;
    QList<Write> m_writes;
    std::chrono::milliseconds m_writeDelay{0};
    bool m_writeResult = true;
};
