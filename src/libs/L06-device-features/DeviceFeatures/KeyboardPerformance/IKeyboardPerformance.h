#pragma once

// A keyboard's USB polling rate, chosen apart for the wired connection and for
// the dongle, and its system-shortcut lock: a master switch and the shortcuts
// (Win, Alt + Tab ...) the keyboard suppresses while it is on. What the model
// offers comes from the catalogue entry's "config" and never changes:
//
//   {"pollingRatesWired": [125, ..., 8000], "pollingRatesDongle": [125, ..., 4000],
//    "availableLocks": ["Win", "AltF4", "AltTab", "AltEsc", "CtrlEsc"]}
//
// The rate indexes are positions in those lists; the device receives the
// position. Storage and device access are the variant's.

#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformanceParameters.h"

#include <QFuture>
#include <QJsonValue>
#include <QVector>

class IKeyboardPerformance : public FeatureBase
{
    Q_OBJECT
    Q_PROPERTY(QVector<int> pollingRatesWired READ pollingRatesWired CONSTANT)
    Q_PROPERTY(QVector<int> pollingRatesDongle READ pollingRatesDongle CONSTANT)
    Q_PROPERTY(int pollingRateDongleIndex READ pollingRateDongleIndex WRITE writePollingRateDongleIndex NOTIFY
                   pollingRateDongleIndexChanged)
    Q_PROPERTY(int pollingRateWiredIndex READ pollingRateWiredIndex WRITE writePollingRateWiredIndex NOTIFY
                   pollingRateWiredIndexChanged)
    Q_PROPERTY(bool locksEnabled READ locksEnabled WRITE setLocksEnabled NOTIFY locksEnabledChanged)
    Q_PROPERTY(KeyboardPerformanceParameters::LockList availableLocks READ availableLocks CONSTANT)
    Q_PROPERTY(int selectedLocks READ selectedLocks NOTIFY selectedLocksChanged)

public:
    using Lock = KeyboardPerformanceParameters::Lock;
    using LockList = KeyboardPerformanceParameters::LockList;

    // The config is read by the variant's constructor (loadConfig), not here.
    IKeyboardPerformance(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IKeyboardPerformance() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    virtual int pollingRateWiredIndex() const = 0;
    virtual int pollingRateDongleIndex() const = 0;
    virtual QFuture<bool> setPollingRateWiredIndex(int index) = 0;
    virtual QFuture<bool> setPollingRateDongleIndex(int index) = 0;
    virtual bool locksEnabled() const = 0;
    virtual void setLocksEnabled(bool enabled) = 0;
    // The OR of the selected Lock values.
    virtual int selectedLocks() const = 0;
    Q_INVOKABLE virtual bool isLocked(KeyboardPerformanceParameters::Lock lock) const = 0;
    Q_INVOKABLE virtual void setLocked(KeyboardPerformanceParameters::Lock lock, bool locked) = 0;

    // Whether the user may toggle the lock on its own: every lock but Win,
    // which is the master switch itself.
    Q_INVOKABLE bool isLockEnabled(KeyboardPerformanceParameters::Lock lock) const;

    QVector<int> pollingRatesWired() const { return m_pollingRatesWired; }
    QVector<int> pollingRatesDongle() const { return m_pollingRatesDongle; }
    LockList availableLocks() const { return m_availableLocks; }
    // The OR of the available locks.
    int availableLocksMask() const;

    // Fills the three lists. A lock name that is no Lock raises
    // std::invalid_argument, so the feature is not created.
    void loadConfig(const QJsonValue& config);

signals:
    void pollingRateDongleIndexChanged(int index);
    void pollingRateWiredIndexChanged(int index);
    void locksEnabledChanged(bool enabled);
    void selectedLocksChanged(int selected);

private:
    void writePollingRateWiredIndex(int index) { setPollingRateWiredIndex(index); }
    void writePollingRateDongleIndex(int index) { setPollingRateDongleIndex(index); }

    QVector<int> m_pollingRatesWired;
    QVector<int> m_pollingRatesDongle;
    LockList m_availableLocks;
};
