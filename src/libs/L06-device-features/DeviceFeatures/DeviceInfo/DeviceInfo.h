#pragma once

// The device information of every catalogued device: the model's description
// from its catalogue config, its key layouts read from the layout files, and
// the user's choice of layout.
//
// Config: {"codeName": "K75", "deviceType": "Keyboard", "layouts": ["ANSI-US", "ISO-DE"],
//          "isWireless": false, "forceModelIcon": false, "forceWarningIcon": false}
//
// The layout choice is device-wide, kept in the common settings file (category
// DeviceInfo) under the device's identity, not in a profile. Until the identity
// feature has its value (or on a device without one) the key is the identity
// derived from the code name; each uidSet reads the choice again. A choice that
// the model no longer has is replaced by its first layout and saved.
//
// Pictures come from the device-assets pack, under the catalogue's root and the
// selected layout; an optional picture the model lacks is an empty URL.
//
// Talks to no device: available from the end of its construction.

#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceInfo/LayoutRecord.h"
#include "Settings/UniqueDeviceId.h"

#include <QList>

#include <any>
#include <memory>

class IDeviceUid;

class DeviceInfo : public IDeviceInfo
{
    Q_OBJECT

public:
    // Throws for a "deviceType" that is no DeviceType name and for a malformed
    // key in a layout file: the device is then not built.
    DeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
               const QList<std::any>& transports = {});
    ~DeviceInfo() override;

    QStringList names() const override;

    QString getLayoutName(int index) const override;
    QString getLayoutDisplayName(int index) const override;
    DeviceKeys::Layout getKeysLayout(int index) const override;

    QString modelName() const override;
    QString codeName() const override { return m_codeName; }
    DeviceInfoParameters::DeviceType deviceType() const override { return m_deviceType; }
    bool isWireless() const override { return m_isWireless; }
    bool forceModelIcon() const override { return m_forceModelIcon; }
    bool forceWarningIcon() const override { return m_forceWarningIcon; }
    QUrl modelIcon() const override;
    QUrl modelPicture() const override;
    QUrl sideModelPicture() const override;
    QUrl lightingsPicture() const override;
    double modelPictureScale() const override;
    const QList<DeviceKeys::Info>& keysInfo() const override;
    std::optional<DeviceKeys::Key> keyInfoByIndex(int keyIndex) const override;
    int keyIndexOf(DeviceKeys::Key key) const override;
    int layoutsCount() const override;
    int selectedLayout() const override { return m_selectedIndex; }
    // An index outside the layouts is refused with a warning.
    void setSelectedLayout(int layout) override;

    // The key under which the layout choice is stored now.
    UniqueDeviceId settingsKey() const;

protected:
    void releaseReferences() override;

private:
    void readConfig();
    void onControllerComplete(const std::shared_ptr<DeviceController>& controller);
    void loadSettings();
    void saveSettings();
    // The layout at index, or an empty one outside the list.
    const LayoutRecord& layoutAt(int index) const;
    QUrl picture(const QString& fileName, bool alwaysGiven) const;
    void emitLayoutChanged();

    QString m_codeName;
    DeviceInfoParameters::DeviceType m_deviceType = DeviceInfoParameters::Bootloader;
    bool m_isWireless = false;
    bool m_forceModelIcon = false;
    bool m_forceWarningIcon = false;
    QList<LayoutRecord> m_layouts;
    QString m_currentLayoutName;
    int m_selectedIndex = -1;
    std::shared_ptr<IDeviceUid> m_deviceUid;
};
