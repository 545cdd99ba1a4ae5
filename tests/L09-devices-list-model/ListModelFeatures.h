#pragma once

// Features that the devices list model reads, for its tests: device
// information with names and pictures, a hiding feature and a firmware
// update's running state, each settable.
//
//   ListModelFeatures::registerAll(registry);
//
// Config keys: TestDeviceInfo_Test "name"; HideDevice_Test "hidden".

#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingWireless.h"

#include <QJsonObject>
#include <QUrl>

namespace ListModelFeatures {

// Device information named by its config, with one layout "US" and the picture scale 0.75.
class TestDeviceInfo : public FakeDeviceInfo
{
    Q_OBJECT

public:
    TestDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : FakeDeviceInfo(controller, config)
    {
        const QString name = config.toObject().value(QStringLiteral("name")).toString();
        m_codeName = name;
        m_layouts = {Layout{QStringLiteral("US"), QStringLiteral("US"), name, 0.75, {}}};
    }

    QStringList names() const override { return {QStringLiteral("IDeviceInfo"), QStringLiteral("TestDeviceInfo_Test")}; }

    void setLayout(const QString& layout) { setLayoutName(layout); }
};

class HideDevice : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY isHiddenChanged)

public:
    HideDevice(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : IDeviceFeature(controller, config), m_hidden(config.toObject().value(QStringLiteral("hidden")).toBool(true))
    {
    }

    QStringList names() const override { return {QStringLiteral("HideDevice")}; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden)
    {
        if (hidden == m_hidden)
            return;
        m_hidden = hidden;
        emit isHiddenChanged(hidden);
    }

signals:
    void isHiddenChanged(bool hidden);

private:
    bool m_hidden;
};

// Only the running state of a firmware update.
class FirmwareUpdater : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool updateInProgress READ updateInProgress NOTIFY updateInProgressChanged)

public:
    using IDeviceFeature::IDeviceFeature;

    QStringList names() const override { return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Test")}; }

    bool updateInProgress() const { return m_inProgress; }
    void setUpdateInProgress(bool inProgress)
    {
        if (inProgress == m_inProgress)
            return;
        m_inProgress = inProgress;
        emit updateInProgressChanged(inProgress);
    }

signals:
    void updateInProgressChanged(bool inProgress);

private:
    bool m_inProgress = false;
};

template <class T>
void registerOne(DeviceFeaturesFactory& registry, const QStringList& names)
{
    registry.registerFeature(
        names,
        [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
           const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> { return std::make_shared<T>(controller, config); },
        {});
}

inline void registerAll(DeviceFeaturesFactory& registry)
{
    registerOne<TestDeviceInfo>(registry, {QStringLiteral("IDeviceInfo"), QStringLiteral("TestDeviceInfo_Test")});
    registerOne<HideDevice>(registry, {QStringLiteral("HideDevice")});
    registerOne<FirmwareUpdater>(registry, {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Test")});
    registerOne<FakePairingWireless>(registry, {QStringLiteral("IPairing"), QStringLiteral("IPairing_Wireless"),
                                                QStringLiteral("FakePairingWireless")});
}

} // namespace ListModelFeatures
