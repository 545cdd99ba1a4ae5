#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "Profiles/GenerateUniqueId.h"
#include "kits/futures/Futures.h"

#include <QTimer>
#include <QtEndian>

LOG_MODULE(FeatureModuleNames::kDeviceUid_Evision);

DeviceUid_Evision::DeviceUid_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                     const QList<std::any>& transports)
    : IDeviceUid(controller, config)
{
    LOG_DEBUG;
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    const DeviceControllerPtr device = controller.lock();
    if (!device) {
        LOG_WARNING << "DeviceController disappeared!";
        return;
    }
    UtilsQt::onFinished(device->initFuture(), lifetimeContext(), [this](const QFuture<void>& finished) {
        if (finished.isCanceled()) {
            LOG_ERROR << "Unexpected: DeviceController initialization cancelled!";
            return;
        }
        const DeviceControllerPtr device = this->controller().lock();
        if (!device) {
            LOG_WARNING << "DeviceController disappeared!";
            return;
        }
        if (const auto info = device->getFeature<IDeviceInfo>()) {
            // Read by property so that any device-information implementation serves.
            m_codeName = info->property("codeName").toString();
        }
        initialize();
    });
}

DeviceUid_Evision::~DeviceUid_Evision()
{
    LOG_DEBUG;
}

QStringList DeviceUid_Evision::names() const
{
    return IDeviceUid::names() << QStringLiteral("DeviceUid_Evision");
}

void DeviceUid_Evision::setUid(UniqueDeviceId uid)
{
    if (uid == m_uid)
        return;
    m_uid = uid;
    announceUid();
}

QByteArray DeviceUid_Evision::toBytes(UniqueDeviceId uid)
{
    QByteArray bytes(kUidSize, '\0');
    qToLittleEndian<quint32>(uid, bytes.data());
    return bytes;
}

std::optional<UniqueDeviceId> DeviceUid_Evision::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kUidSize)
        return std::nullopt;
    return qFromLittleEndian<quint32>(bytes.constData());
}

void DeviceUid_Evision::initialize()
{
    const QFuture<UniqueDeviceId> read = readUid();
    UtilsQt::onFinished(read, initContext(), [this](const QFuture<UniqueDeviceId>& finished) {
        onUidRead(UtilsQt::resultOf(finished));
    });
}

void DeviceUid_Evision::onUidRead(const std::optional<UniqueDeviceId>& stored)
{
    if (!stored) {
        LOG_ERROR << "Failed to load device UID. Going to retry...";
        retryLater();
        return;
    }
    if (*stored != 0) {
        LOG_DEBUG << "The device UID (" << *stored << ") loaded";
        setUid(*stored);
        setAvailable(true);
        return;
    }

    const UniqueDeviceId drawn = generateUniqueId(m_codeName);
    LOG_DEBUG << "A new UID (" << drawn << ") has been generated for " << m_codeName;
    const QFuture<bool> written = writeUid(drawn);
    UtilsQt::onFinished(written, initContext(), [this, drawn](const QFuture<bool>& finished) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("DeviceUid::initialize", UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            LOG_ERROR << "Failed to write UID on the device: " << outcome;
            retryLater();
            return;
        }
        LOG_DEBUG << "The UID has been written to the device";
        setUid(drawn);
        setAvailable(true);
    });
}

void DeviceUid_Evision::retryLater()
{
    // A lost device or dependency drops the init context, and the retry with it.
    if (QObject* context = initContext())
        QTimer::singleShot(retryDelay(), context, [this] { initialize(); });
}

QFuture<UniqueDeviceId> DeviceUid_Evision::readUid()
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<UniqueDeviceId>();
    const auto read = m_memory->readTable(kMacroTableRead, kUidSize, kUidOffset);
    return UtilsQt::convert(read, context, [](const ProtocolUtilities::ReadResult& result) {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult("DeviceUid::readUid", result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return std::optional<UniqueDeviceId>();
        }
        const auto uid = fromBytes(std::get<QByteArray>(result));
        if (!uid) {
            LOG_ERROR << "Short reply to the device UID read: " << std::get<QByteArray>(result).size() << " bytes";
        }
        return uid;
    });
}

QFuture<bool> DeviceUid_Evision::writeUid(UniqueDeviceId uid)
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const auto write = m_memory->writeTable(kMacroTableWrite, toBytes(uid), kUidOffset);
    return ProtocolUtilities::toBoolFuture(write, context, "DeviceUid::writeUid");
}

void DeviceUid_Evision::releaseReferences()
{
    m_memory.reset();
}
