#pragma once

// Device information for tests: every value of the interface is a public member
// a test sets; the setters of values that announce changes emit as the real
// feature does.
//
//   auto info = device.add<FakeDeviceInfo>();
//   info->layouts = {{"ANSI-US", "ANSI", "K75", 0.9, keys}};
//   info->setSelectedLayout(0);

#include "L05-device-features-base/IDeviceInfo.h"

class DeviceFeaturesFactory;

class FakeDeviceInfo : public IDeviceInfo
{
    Q_OBJECT

public:
    struct Layout
    {
        QString layoutName;
        QString layoutDisplayName;
        QString modelName;
        double modelPictureScale = 1.0;
        QList<DeviceKeys::Info> keysInfo;
    };

    explicit FakeDeviceInfo(const std::weak_ptr<DeviceController>& controller = {}, const QJsonValue& config = {});

    // Registers it under (IDeviceInfo, name) for catalogues of a test's own:
    // "codeName" from the entry's configuration, "deviceType" "Bootloader" or
    // else a keyboard, available at once.
    static void registerAs(DeviceFeaturesFactory& registry, const QString& name);

    QStringList names() const override;

    QString getLayoutName(int index) const override { return layoutAt(index).layoutName; }
    QString getLayoutDisplayName(int index) const override { return layoutAt(index).layoutDisplayName; }
    DeviceKeys::Layout getKeysLayout(int index) const override;

    QString modelName() const override { return selected().modelName; }
    QString codeName() const override { return m_codeName; }
    DeviceInfoParameters::DeviceType deviceType() const override { return m_deviceType; }
    bool isWireless() const override { return m_isWireless; }
    bool forceModelIcon() const override { return m_forceModelIcon; }
    bool forceWarningIcon() const override { return m_forceWarningIcon; }
    // "qrc:/devices/<codeName>/<layoutName>/<file>", the icon and the optional
    // pictures empty while hasOptionalPictures is false.
    QUrl modelIcon() const override { return picture(QStringLiteral("modelIcon.webp"), true); }
    QUrl modelPicture() const override { return picture(QStringLiteral("modelPicture.webp"), false); }
    QUrl sideModelPicture() const override { return picture(QStringLiteral("sideModelPicture.webp"), true); }
    QUrl lightingsPicture() const override { return picture(QStringLiteral("lightingsModelPicture.webp"), true); }
    double modelPictureScale() const override { return selected().modelPictureScale; }
    const QList<DeviceKeys::Info>& keysInfo() const override { return selected().keysInfo; }
    std::optional<DeviceKeys::Key> keyInfoByIndex(int keyIndex) const override;
    int keyIndexOf(DeviceKeys::Key key) const override;
    int layoutsCount() const override { return m_layouts.size(); }
    int selectedLayout() const override { return m_selected; }
    void setSelectedLayout(int layout) override;

    // Rename the selected layout's model (a "default" layout is made when there
    // is none): modelNameChanged. Rename the selected layout: modelPictureChanged.
    void setModelName(const QString& name);
    void setLayoutName(const QString& layoutName);

    QString m_codeName = QStringLiteral("Fake");
    DeviceInfoParameters::DeviceType m_deviceType = DeviceInfoParameters::Keyboard;
    bool m_isWireless = false;
    bool m_forceModelIcon = false;
    bool m_forceWarningIcon = false;
    bool m_hasOptionalPictures = true;
    QList<Layout> m_layouts;

    using IDeviceFeature::setAvailable;
    using IDeviceFeature::setInitInProgress;

private:
    const Layout& layoutAt(int index) const;
    const Layout& selected() const { return layoutAt(m_selected); }
    Layout& selectedForChange();
    QUrl picture(const QString& file, bool optional) const;

    int m_selected = 0;
};
