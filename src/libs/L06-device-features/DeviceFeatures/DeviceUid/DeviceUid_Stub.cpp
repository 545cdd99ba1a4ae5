#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Stub.h"

#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonSerialization.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kDeviceUid_Stub);

DeviceUid_Stub::DeviceUid_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               const QList<std::any>&)
    : IDeviceUid(controller, config)
{
    LOG_DEBUG;
    const QJsonObject object = config.toObject();
    if (object.contains(QLatin1String("predefinedUid")))
        m_predefinedUid = JsonSerialization::readUInt32(object.value(QLatin1String("predefinedUid")));
    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const std::shared_ptr<DeviceController>& device) { onControllerComplete(device); });
}

DeviceUid_Stub::~DeviceUid_Stub()
{
    LOG_DEBUG;
}

QStringList DeviceUid_Stub::names() const
{
    return IDeviceUid::names() << QStringLiteral("DeviceUid_Stub");
}

void DeviceUid_Stub::setUid(UniqueDeviceId uid)
{
    if (uid == m_uid)
        return;
    m_uid = uid;
    announceUid();
}

void DeviceUid_Stub::onControllerComplete(const std::shared_ptr<DeviceController>& controller)
{
    const auto info = controller->getFeature<IDeviceInfo>();
    if (m_predefinedUid != 0) {
        setUid(m_predefinedUid);
        LOG_INFO << "The device UID (" << m_predefinedUid << ") loaded from config";
    } else {
        const UniqueDeviceId derived = DerivedDeviceUid::of(info ? info->codeName() : QString());
        setUid(derived);
        LOG_INFO << "The UID (" << derived << "), based on the device's codeName, is set";
    }
    setAvailable(true);
}
