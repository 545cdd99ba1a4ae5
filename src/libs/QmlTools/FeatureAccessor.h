#pragma once

// A feature of a device controller, found by name, for QML: `feature` is the
// feature object while the feature is available and null otherwise. Holds both
// the controller and the feature strongly, so a removed device's controller and
// feature live on, unavailable, until the accessor is rebound or destroyed.
// Main thread only.

#include "L05-device-features-base/DeviceController.h"

#include <QObject>
#include <QString>

class FeatureAccessor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DeviceControllerWPtr controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString featureName READ featureName WRITE setFeatureName NOTIFY featureNameChanged)
    Q_PROPERTY(QObject* feature READ feature NOTIFY featureChanged)

public:
    explicit FeatureAccessor(QObject* parent = nullptr);
    ~FeatureAccessor() override;

    DeviceControllerWPtr controller() const;
    QString featureName() const;
    QObject* feature() const;

public slots:
    void setController(DeviceControllerWPtr weakDev);
    void setFeatureName(QString value);

signals:
    void controllerChanged(DeviceControllerWPtr controller);
    void featureNameChanged(QString featureName);
    void featureChanged(QObject* feature);

private slots:
    void setFeature(IDeviceFeaturePtr value);

private:
    void reloadFeature();

    DeviceControllerPtr m_controller;
    QString m_featureName;
    IDeviceFeaturePtr m_feature;
};
