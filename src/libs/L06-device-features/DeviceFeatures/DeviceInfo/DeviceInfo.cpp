#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfo.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

LOG_MODULE(FeatureModuleNames::kDeviceInfo);

namespace {

const QString kModelIcon = QStringLiteral("modelIcon.webp");
const QString kModelPicture = QStringLiteral("modelPicture.webp");
const QString kSideModelPicture = QStringLiteral("sideModelPicture.webp");
const QString kLightingsPicture = QStringLiteral("lightingsModelPicture.webp");

// The stored form of the layout choice: {"currentLayout": <versioned string>},
// version 0, stored with its hash.
struct StoredLayoutChoice
{
    static constexpr quint8 kJsonVersion = 0;

    QString currentLayout;

    QJsonObject writeJsonContent() const
    {
        QJsonObject content;
        JsonSerialization::writeField(content, QStringLiteral("currentLayout"), currentLayout);
        return content;
    }

    static StoredLayoutChoice readJsonContent(const QJsonValue& content, quint8)
    {
        StoredLayoutChoice choice;
        choice.currentLayout =
            JsonSerialization::readField<QString>(content.toObject(), QStringLiteral("currentLayout"));
        return choice;
    }
};

// A name must be one of the enumeration's; a whole number is taken as it is,
// any other number as 0; any other kind keeps the default.
DeviceInfoParameters::DeviceType readDeviceType(const QJsonValue& value, DeviceInfoParameters::DeviceType fallback)
{
    if (value.isString()) {
        bool known = false;
        const int type = QMetaEnum::fromType<DeviceInfoParameters::DeviceType>().keyToValue(
            value.toString().toLatin1().constData(), &known);
        if (!known)
            throw std::invalid_argument("Unknown deviceType: \"" + value.toString().toStdString() + "\"");
        return DeviceInfoParameters::DeviceType(type);
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        const bool whole = std::trunc(number) == number && std::fabs(number) <= 1e9;
        return DeviceInfoParameters::DeviceType(whole ? int(number) : 0);
    }
    return fallback;
}

} // namespace

DeviceInfo::DeviceInfo(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                       const QList<std::any>&)
    : IDeviceInfo(controller, config)
{
    LOG_DEBUG;
    readConfig();
    loadSettings();
    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const std::shared_ptr<DeviceController>& device) { onControllerComplete(device); });
}

DeviceInfo::~DeviceInfo()
{
    LOG_DEBUG;
}

QStringList DeviceInfo::names() const
{
    return IDeviceInfo::names() << QStringLiteral("DeviceInfo");
}

void DeviceInfo::readConfig()
{
    const QJsonObject object = config().toObject();
    m_codeName = object.value(QLatin1String("codeName")).toString();
    m_deviceType = readDeviceType(object.value(QLatin1String("deviceType")), m_deviceType);
    // A flag that is present but no boolean reads as false.
    m_isWireless = object.value(QLatin1String("isWireless")).toBool();
    m_forceModelIcon = object.value(QLatin1String("forceModelIcon")).toBool();
    m_forceWarningIcon = object.value(QLatin1String("forceWarningIcon")).toBool();
    const QJsonArray layouts = object.value(QLatin1String("layouts")).toArray();
    for (const QJsonValue& layout : layouts)
        m_layouts.append(LayoutRecord::read(m_codeName, layout.toString()));
    if (m_layouts.isEmpty()) {
        LOG_WARNING << "No layouts for " << m_codeName;
    }
}

void DeviceInfo::onControllerComplete(const std::shared_ptr<DeviceController>& controller)
{
    // Devices without an identity (inoperable ones, bootloaders) keep the derived key.
    if (!controller->hasFeature(QStringLiteral("IDeviceUid")))
        return;
    m_deviceUid = controller->getFeature<IDeviceUid>();
    if (!m_deviceUid)
        return;
    connect(m_deviceUid.get(), &IDeviceUid::uidSet, lifetimeContext(), [this] { loadSettings(); });
}

void DeviceInfo::releaseReferences()
{
    m_deviceUid.reset();
}

UniqueDeviceId DeviceInfo::settingsKey() const
{
    if (m_deviceUid && m_deviceUid->available())
        return m_deviceUid->uid();
    return DerivedDeviceUid::of(m_codeName);
}

void DeviceInfo::loadSettings()
{
    const Settings* store = Settings::instance();
    const QJsonValue stored = store ? store->loadPerDevice(settingsKey(), Settings::Category::DeviceInfo)
                                     : QJsonValue(QJsonValue::Undefined);
    if (!stored.isUndefined()) {
        try {
            StoredLayoutChoice choice;
            JsonSerialization::readVersioned(stored, choice, true);
            m_currentLayoutName = choice.currentLayout;
        } catch (const std::exception& error) {
            LOG_ERROR << "Failed to load settings! " << error.what();
        }
    }

    LOG_DEBUG << "validateSettings";
    const auto matches = [this](const LayoutRecord& layout) { return layout.layoutName == m_currentLayoutName; };
    if (!m_layouts.isEmpty() && std::none_of(m_layouts.cbegin(), m_layouts.cend(), matches)) {
        LOG_DEBUG << "recreateSettings";
        m_currentLayoutName = m_layouts.first().layoutName;
        saveSettings();
    }

    const auto found = std::find_if(m_layouts.cbegin(), m_layouts.cend(), matches);
    const int index = found == m_layouts.cend() ? -1 : int(found - m_layouts.cbegin());
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        emitLayoutChanged();
    }
    setAvailable(true);
}

void DeviceInfo::saveSettings()
{
    LOG_DEBUG;
    Settings* store = Settings::instance();
    if (!store) {
        LOG_WARNING << "No settings store: the layout choice is not kept";
        return;
    }
    store->savePerDevice(settingsKey(), Settings::Category::DeviceInfo,
                         JsonSerialization::writeVersioned(StoredLayoutChoice{m_currentLayoutName}, true));
}

void DeviceInfo::setSelectedLayout(int layout)
{
    LOG_DEBUG << layout;
    if (layout == m_selectedIndex)
        return;
    if (layout < 0 || layout >= m_layouts.size()) {
        LOG_WARNING << "No layout " << layout << " among " << m_layouts.size();
        return;
    }
    m_selectedIndex = layout;
    m_currentLayoutName = m_layouts.at(layout).layoutName;
    saveSettings();
    emitLayoutChanged();
}

void DeviceInfo::emitLayoutChanged()
{
    emit selectedLayoutChanged();
    emit modelNameChanged();
    emit modelPictureChanged();
    emit keysInfoChanged();
}

const LayoutRecord& DeviceInfo::layoutAt(int index) const
{
    static const LayoutRecord none;
    return index >= 0 && index < m_layouts.size() ? m_layouts.at(index) : none;
}

QString DeviceInfo::getLayoutName(int index) const
{
    return layoutAt(index).layoutName;
}

QString DeviceInfo::getLayoutDisplayName(int index) const
{
    return layoutAt(index).layoutDisplayName;
}

DeviceKeys::Layout DeviceInfo::getKeysLayout(int index) const
{
    return LayoutRecord::keysLayoutOf(layoutAt(index).layoutName);
}

QString DeviceInfo::modelName() const
{
    return layoutAt(m_selectedIndex).modelName;
}

double DeviceInfo::modelPictureScale() const
{
    return layoutAt(m_selectedIndex).modelPictureScale;
}

const QList<DeviceKeys::Info>& DeviceInfo::keysInfo() const
{
    return layoutAt(m_selectedIndex).keysInfo;
}

std::optional<DeviceKeys::Key> DeviceInfo::keyInfoByIndex(int keyIndex) const
{
    for (const DeviceKeys::Info& info : keysInfo()) {
        if (info.keyIndex == keyIndex)
            return info.key;
    }
    return std::nullopt;
}

int DeviceInfo::keyIndexOf(DeviceKeys::Key key) const
{
    for (const DeviceKeys::Info& info : keysInfo()) {
        if (info.key == key)
            return info.keyIndex;
    }
    return -1;
}

int DeviceInfo::layoutsCount() const
{
    return m_layouts.size();
}

QUrl DeviceInfo::modelIcon() const
{
    return picture(kModelIcon, false);
}

QUrl DeviceInfo::modelPicture() const
{
    return picture(kModelPicture, true);
}

QUrl DeviceInfo::sideModelPicture() const
{
    return picture(kSideModelPicture, false);
}

QUrl DeviceInfo::lightingsPicture() const
{
    return picture(kLightingsPicture, false);
}

QUrl DeviceInfo::picture(const QString& fileName, bool alwaysGiven) const
{
    const QString path = QStringLiteral(":/devices-info-collection/devices/%1/%2/%3")
                             .arg(m_codeName, m_currentLayoutName, fileName);
    if (alwaysGiven || QFile::exists(path))
        return QUrl(QStringLiteral("qrc") + path);
    LOG_INFO << "Picture asset isn't provided: " << path;
    return {};
}
