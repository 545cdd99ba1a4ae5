#pragma once

// One couple: a connected device and the connected partner its pairing feature
// names. The pairing module makes one context per couple, calls initialize()
// at once, pair() when the user asks, and drops it when either device leaves.
//
// The context holds both controllers and both pairing features strongly for its
// whole life. Destroying it clears isReadyToPair on both features, so the
// interface stops offering "Pair" for them.
//
// pair() contract: pairInProgress is true from its start until its result is
// known; the future gives true when the devices were paired, false or
// cancelled when they were not; a context destroyed first leaves it cancelled.

#include "L05-device-features-base/DeviceController.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <utility>

class IPairing;

class IPairingContext : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool pairInProgress READ pairInProgress NOTIFY pairInProgressChanged)

public:
    ~IPairingContext() override;

    virtual void initialize() = 0;
    virtual QFuture<bool> pair() = 0;

    std::pair<DeviceControllerPtr, DeviceControllerPtr> devices() const { return {m_first, m_second}; }
    // In the order first, second, whichever is the dongle.
    std::pair<quint16, quint16> pairingDevicePids() const;
    // By identity, not by the device's product.
    bool contains(const DeviceController* controller) const;

    bool pairInProgress() const { return m_pairInProgress; }

signals:
    void pairInProgressChanged();

protected:
    IPairingContext(DeviceControllerPtr first, DeviceControllerPtr second);

    void setPairInProgress(bool value);

    // The couple's dongle and wireless device as the variant's feature classes,
    // whichever of the two came first. Both stay empty, with a warning, when the
    // couple does not hold one of each.
    template <class Dongle, class Wireless>
    bool takeRoles(std::shared_ptr<Dongle>& dongle, std::shared_ptr<Wireless>& wireless) const
    {
        const QString dongleName = QString::fromLatin1(Dongle::staticMetaObject.className());
        const QString wirelessName = QString::fromLatin1(Wireless::staticMetaObject.className());
        const bool dongleFirst = m_first->hasFeature(dongleName);
        const DeviceControllerPtr& dongleDevice = dongleFirst ? m_first : m_second;
        const DeviceControllerPtr& wirelessDevice = dongleFirst ? m_second : m_first;
        if (dongleFirst || m_first->hasFeature(wirelessName)) {
            dongle = dongleDevice->getFeature<Dongle>(true);
            wireless = wirelessDevice->getFeature<Wireless>(true);
        }
        if (dongle && wireless)
            return true;
        warnUncoupled(dongleName, wirelessName);
        dongle.reset();
        wireless.reset();
        return false;
    }

private:
    void warnUncoupled(const QString& dongleName, const QString& wirelessName) const;

    std::shared_ptr<IPairing> m_firstPairing;
    std::shared_ptr<IPairing> m_secondPairing;
    DeviceControllerPtr m_first;
    DeviceControllerPtr m_second;
    bool m_pairInProgress = false;
};
