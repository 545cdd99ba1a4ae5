#pragma once

// The onboard hardware profiles of a device: how many it has, which one is
// active, and where each profile's data lies in the device's tables. Features
// whose settings hold one value per hardware profile size them with
// profilesCount() and follow currentIndexChanged.
//
// Catalogue configuration: "profilesCount" (required) and the optional per-profile
// strides "customLightingsOffset", "mappingOffset", "macroTableOffset",
// "SOCDPairsOffset", "SOCDEnablingOffset" (numbers or "0x…" strings, 0 when absent).
// A malformed value raises the JSON reader's error, so the device is not built.
//
// The chip-vendor mode table, one block per hardware profile, is laid out in
// DeviceFeatures/HwProfiles/ModeTableLayout.h.

#include "L05-device-features-base/IDeviceFeature.h"

#include <QFuture>

class IHwProfiles : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(int profilesCount READ profilesCount CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE writeCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool indexUpdateInProgress READ indexUpdateInProgress NOTIFY indexUpdateInProgressChanged)

public:
    IHwProfiles(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IHwProfiles() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;

    virtual int profilesCount() const;
    // The active hardware profile, 0-based.
    virtual int currentIndex() const = 0;

    bool isValidIndex(int index) const;
    bool indexUpdateInProgress() const { return m_indexUpdateInProgress; }

    quint32 mappingOffset() const { return m_mappingOffset; }
    quint32 macroTableOffset() const { return m_macroTableOffset; }
    quint32 customLightingsOffset() const { return m_customLightingsOffset; }
    quint32 SOCDPairsOffset() const { return m_SOCDPairsOffset; }
    quint32 SOCDEnablingOffset() const { return m_SOCDEnablingOffset; }

public slots:
    // Makes index the active profile; the future gives true when the device took it.
    virtual QFuture<bool> setCurrentIndex(int index) = 0;

signals:
    void currentIndexChanged(int currentProfileIdx);
    void indexUpdateInProgressChanged(bool inProgress);

protected:
    // Emits indexUpdateInProgressChanged only on a change.
    void setIndexUpdateInProgress(bool inProgress);

private:
    // The property write: the outcome is reported through currentIndexChanged.
    void writeCurrentIndex(int index);

    int m_profilesCount = 0;
    bool m_indexUpdateInProgress = false;
    quint32 m_mappingOffset = 0;
    quint32 m_macroTableOffset = 0;
    quint32 m_customLightingsOffset = 0;
    quint32 m_SOCDPairsOffset = 0;
    quint32 m_SOCDEnablingOffset = 0;
};
