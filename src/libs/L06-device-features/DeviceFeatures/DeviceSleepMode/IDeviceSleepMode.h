#pragma once

// The two power-saving timers of a keyboard or mouse: sleep after a short
// idle period, hibernation (the device switches itself off) after a longer
// one. Each has a delay and a switch; switching a timer off keeps its delay.
//
// The catalogue "config" gives the ranges the settings dialog offers and the
// delays of a device with nothing stored, in the family's units
// (sleepMeasurementUnit, hibernateMeasurementUnit):
//
//   {"sleepDelayMin": 30, "sleepDelayMax": 300, "hibernateDelayMin": 15,
//    "hibernateDelayMax": 300, "defaultSleepDelay": 30, "defaultHibernateDelay": 15}
//
// The limits bound the dialog only: a family stores and writes whatever delay
// it is given. The values belong to the device, not to a software profile:
// they live in the common settings file under SleepMode.

#include "L05-device-features-base/FeatureBase.h"

#include <QFuture>
#include <QJsonObject>

class IDeviceSleepMode : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(int defaultSleepDelay READ defaultSleepDelay CONSTANT)
    Q_PROPERTY(int defaultHibernateDelay READ defaultHibernateDelay CONSTANT)
    Q_PROPERTY(int sleepDelayMin READ sleepDelayMin CONSTANT)
    Q_PROPERTY(int sleepDelayMax READ sleepDelayMax CONSTANT)
    Q_PROPERTY(int hibernateDelayMin READ hibernateDelayMin CONSTANT)
    Q_PROPERTY(int hibernateDelayMax READ hibernateDelayMax CONSTANT)
    Q_PROPERTY(int sleepDelay READ sleepDelay WRITE writeSleepDelay NOTIFY sleepDelayChanged)
    Q_PROPERTY(bool sleepModeEnabled READ sleepModeEnabled WRITE writeSleepModeEnabled NOTIFY sleepModeEnabledChanged)
    Q_PROPERTY(int hibernateDelay READ hibernateDelay WRITE writeHibernateDelay NOTIFY hibernateDelayChanged)
    Q_PROPERTY(bool hibernateModeEnabled READ hibernateModeEnabled WRITE writeHibernateModeEnabled NOTIFY
                   hibernateModeEnabledChanged)

public:
    // Filled once from the catalogue; never changes.
    struct Config
    {
        qint32 sleepDelayMin = 0;
        qint32 sleepDelayMax = 0;
        qint32 hibernateDelayMin = 0;
        qint32 hibernateDelayMax = 0;
        qint32 defaultSleepDelay = 0;
        qint32 defaultHibernateDelay = 0;

        // Raises "Integrity check failed!" for a missing or malformed key and
        // "Out of range" for a number beyond 32 bits; the feature is then not created.
        static Config read(const QJsonValue& config);
    };

    // What both families store: the record of the device, version 0.
    struct StoredSettings
    {
        qint32 sleepDelay = 0;
        qint32 hibernateDelay = 0;
        bool sleepModeEnabled = true;
        bool hibernateModeEnabled = true;

        static constexpr quint8 kJsonVersion = 0;

        static StoredSettings defaults(const Config& config);
        QJsonObject writeJsonContent() const;
        static StoredSettings readJsonContent(const QJsonValue& content, quint8 version);
        bool operator==(const StoredSettings& other) const;
    };

    IDeviceSleepMode(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IDeviceSleepMode() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    Q_INVOKABLE virtual QString sleepMeasurementUnit() const;
    Q_INVOKABLE virtual QString hibernateMeasurementUnit() const;

    virtual int sleepDelay() const = 0;
    virtual QFuture<bool> setSleepDelay(int delay) = 0;
    virtual bool sleepModeEnabled() const = 0;
    virtual QFuture<bool> setSleepModeEnabled(bool enabled) = 0;
    virtual int hibernateDelay() const = 0;
    virtual QFuture<bool> setHibernateDelay(int delay) = 0;
    virtual bool hibernateModeEnabled() const = 0;
    virtual QFuture<bool> setHibernateModeEnabled(bool enabled) = 0;

    const Config& sleepConfig() const { return m_config; }
    int defaultSleepDelay() const { return m_config.defaultSleepDelay; }
    int defaultHibernateDelay() const { return m_config.defaultHibernateDelay; }
    int sleepDelayMin() const { return m_config.sleepDelayMin; }
    int sleepDelayMax() const { return m_config.sleepDelayMax; }
    int hibernateDelayMin() const { return m_config.hibernateDelayMin; }
    int hibernateDelayMax() const { return m_config.hibernateDelayMax; }

signals:
    void sleepDelayChanged(int delay);
    void hibernateDelayChanged(int delay);
    void sleepModeEnabledChanged(bool enabled);
    void hibernateModeEnabledChanged(bool enabled);

protected:
    // After a successful initialisation: the change signals of the values the
    // reload changed, in the order sleep delay, sleep switch, hibernation delay,
    // hibernation switch.
    void announceReloaded(const StoredSettings& before, const StoredSettings& now);

private:
    void writeSleepDelay(int delay) { setSleepDelay(delay); }
    void writeSleepModeEnabled(bool enabled) { setSleepModeEnabled(enabled); }
    void writeHibernateDelay(int delay) { setHibernateDelay(delay); }
    void writeHibernateModeEnabled(bool enabled) { setHibernateModeEnabled(enabled); }

    Config m_config;
};
