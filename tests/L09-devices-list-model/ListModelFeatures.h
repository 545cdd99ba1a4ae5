#pragma once

// Features that the devices list model reads, for its tests: device
// information with names and pictures, and a hiding feature, each settable.
//
//   ListModelFeatures::registerAll(registry);
//
// Config keys: TestDeviceInfo_Test "name"; HideDevice_Test "hidden".

#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "features/FakePairingWireless.h"

#include <QJsonObject>
#include <QUrl>

namespace ListModelFeatures {

class TestDeviceInfo : public IDeviceInfo
{
    Q_OBJECT
    Q_PROPERTY(QString modelName READ modelName NOTIFY modelNameChanged)
    Q_PROPERTY(QUrl modelIcon READ modelIcon NOTIFY modelIconChanged)
    Q_PROPERTY(QUrl modelPicture READ modelPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl sideModelPicture READ sideModelPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(QUrl lightingsPicture READ lightingsPicture NOTIFY modelPictureChanged)
    Q_PROPERTY(double modelPictureScale READ modelPictureScale CONSTANT)

public:
    TestDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : IDeviceInfo(controller, config), m_name(config.toObject().value(QStringLiteral("name")).toString())
    {
    }

    QStringList names() const override { return {QStringLiteral("IDeviceInfo"), QStringLiteral("TestDeviceInfo_Test")}; }

    QString modelName() const { return m_name; }
    QUrl modelIcon() const { return picture(QStringLiteral("modelIcon")); }
    QUrl modelPicture() const { return picture(QStringLiteral("modelPicture")); }
    QUrl sideModelPicture() const { return picture(QStringLiteral("sideModelPicture")); }
    QUrl lightingsPicture() const { return picture(QStringLiteral("lightingsModelPicture")); }
    double modelPictureScale() const { return 0.75; }

    void setModelName(const QString& name)
    {
        m_name = name;
        emit modelNameChanged();
    }
    void setLayout(const QString& layout)
    {
        m_layout = layout;
        emit modelPictureChanged();
    }

signals:
    void modelNameChanged();
    void modelIconChanged();
    void modelPictureChanged();

private:
    QUrl picture(const QString& file) const
    {
        return QUrl(QStringLiteral("qrc:/devices/%1/%2/%3.webp").arg(m_name, m_layout, file));
    }

    QString m_name;
    QString m_layout = QStringLiteral("US");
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
    registerOne<FakePairingWireless>(registry, {QStringLiteral("IPairing"), QStringLiteral("IPairing_Wireless"),
                                                QStringLiteral("FakePairingWireless")});
}

} // namespace ListModelFeatures
