#include "features/FakeDeviceInfo.h"

#include "L05-device-features-base/DeviceFeaturesFactory.h"

FakeDeviceInfo::FakeDeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config) : IDeviceInfo(controller, config) {}

void FakeDeviceInfo::registerAs(DeviceFeaturesFactory& registry, const QString& name)
{
    registry.registerFeature(
        {QStringLiteral("IDeviceInfo"), name},
        [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, const QList<std::any>&) {
            auto info = std::make_shared<FakeDeviceInfo>(controller, config);
            info->m_codeName = config[QLatin1String("codeName")].toString();
            info->m_deviceType = config[QLatin1String("deviceType")].toString() == QLatin1String("Bootloader")
                                     ? DeviceInfoParameters::Bootloader
                                     : DeviceInfoParameters::Keyboard;
            info->setAvailable(true);
            return info;
        },
        {});
}

QStringList FakeDeviceInfo::names() const
{
    return IDeviceInfo::names() << QStringLiteral("FakeDeviceInfo");
}

DeviceKeys::Layout FakeDeviceInfo::getKeysLayout(int index) const
{
    const QString name = layoutAt(index).layoutName;
    if (name == QLatin1String("ISO-DE"))
        return DeviceKeys::Layout::DE;
    if (name == QLatin1String("KR"))
        return DeviceKeys::Layout::KR;
    if (name == QLatin1String("JIS-JP"))
        return DeviceKeys::Layout::JP;
    return DeviceKeys::Layout::US;
}

std::optional<DeviceKeys::Key> FakeDeviceInfo::keyInfoByIndex(int keyIndex) const
{
    for (const DeviceKeys::Info& info : keysInfo()) {
        if (info.keyIndex == keyIndex)
            return info.key;
    }
    return std::nullopt;
}

int FakeDeviceInfo::keyIndexOf(DeviceKeys::Key key) const
{
    for (const DeviceKeys::Info& info : keysInfo()) {
        if (info.key == key)
            return info.keyIndex;
    }
    return -1;
}

void FakeDeviceInfo::setSelectedLayout(int layout)
{
    if (layout == m_selected)
        return;
    m_selected = layout;
    emit selectedLayoutChanged();
    emit modelNameChanged();
    emit modelPictureChanged();
    emit keysInfoChanged();
}

void FakeDeviceInfo::setModelName(const QString& name)
{
    selectedForChange().modelName = name;
    emit modelNameChanged();
}

void FakeDeviceInfo::setLayoutName(const QString& layoutName)
{
    selectedForChange().layoutName = layoutName;
    emit modelPictureChanged();
}

FakeDeviceInfo::Layout& FakeDeviceInfo::selectedForChange()
{
    if (m_selected < 0 || m_selected >= m_layouts.size()) {
        m_layouts = {Layout{QStringLiteral("default"), QStringLiteral("default"), QString(), 1.0, {}}};
        m_selected = 0;
    }
    return m_layouts[m_selected];
}

const FakeDeviceInfo::Layout& FakeDeviceInfo::layoutAt(int index) const
{
    static const Layout none;
    return index >= 0 && index < m_layouts.size() ? m_layouts.at(index) : none;
}

QUrl FakeDeviceInfo::picture(const QString& file, bool optional) const
{
    if (optional && !m_hasOptionalPictures)
        return {};
    return QUrl(QStringLiteral("qrc:/devices/%1/%2/%3").arg(m_codeName, selected().layoutName, file));
}
