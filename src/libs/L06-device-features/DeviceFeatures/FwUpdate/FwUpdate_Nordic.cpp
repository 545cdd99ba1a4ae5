#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Nordic.h"

#include "L03-transport/TransportUsbHidNordic.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "L04-protocol/Nordic/EntryPackets.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

#include <QJsonObject>

LOG_MODULE(FeatureModuleNames::kFwUpdate_Nordic);

namespace {

const QString kInitPacketSuffix = QStringLiteral(".dat");
const QString kFirmwareSuffix = QStringLiteral(".bin");

} // namespace

FwUpdate_Nordic::FwUpdate_Nordic(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                 const QList<std::any>& transports)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG << "FwUpdate_Nordic";
    if (bootloaderModeActive()) {
        m_bootloader = followBootloader(TransportRules::required<Nordic::Bootloader>(transports));
    } else {
        m_entryTransport = TransportRules::required<TransportUsbHidNordic>(transports);
        m_entryTransport->propagateInvalidationTo(this);
    }
}

FwUpdate_Nordic::~FwUpdate_Nordic()
{
    LOG_DEBUG << "~FwUpdate_Nordic";
}

QStringList FwUpdate_Nordic::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Nordic")};
}

QString FwUpdate_Nordic::bootloaderType() const
{
    return QStringLiteral("Nordic");
}

bool FwUpdate_Nordic::bootloaderModeNeeded() const
{
    return true;
}

bool FwUpdate_Nordic::inoperableInBootloaderMode() const
{
    return true;
}

bool FwUpdate_Nordic::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_Nordic::missingFileMessage() const
{
    return QStringLiteral("Could not get firmware files");
}

void FwUpdate_Nordic::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchFilesAndWrite(
        {kInitPacketSuffix, kFirmwareSuffix}, zelModuleLogger,
        [](const QList<QByteArray>& files) { return Nordic::Bootloader::imageProblem(files.at(0), files.at(1)); },
        [this](const QList<QByteArray>& files) {
            if (bootloaderModeActive())
                transfer(files.at(0), files.at(1));
            else
                sendBootloaderEntry(*m_entryTransport, bootloaderEntryPacket(), zelModuleLogger);
        });
}

void FwUpdate_Nordic::transfer(const QByteArray& initPacket, const QByteArray& firmware)
{
    LOG_INFO << "Loaded data and bin firmware files";
    setFwSize(firmware.size());
    UtilsQt::onFinished(tracked(m_bootloader->writeFirmware(initPacket, firmware)), lifetimeContext(),
                        [this](const QFuture<bool>& written) {
                            const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(
                                "FwUpdate_Nordic::updateFirmware", UtilsQt::resultOf(written));
                            if (!outcome.isOk()) {
                                LOG_ERROR << "Firmware update failed! " << outcome;
                                failUpdate(transferFailure());
                            }
                            setUpdateActive(false);
                            if (outcome.isOk())
                                awaitRestart(zelModuleLogger);
                        });
}

// ---- The maker's devices ----

FwUpdate_Nordic_Zazidi::FwUpdate_Nordic_Zazidi(const std::weak_ptr<DeviceController>& controller,
                                               const QJsonValue& config, const QList<std::any>& transports)
    : FwUpdate_Nordic(controller, config, transports)
{
    const QJsonValue doubleReportId = config.toObject().value(QLatin1String("doubleReportID"));
    m_doubleReportId = doubleReportId.isBool() && doubleReportId.toBool();
}

QStringList FwUpdate_Nordic_Zazidi::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Nordic_Zazidi")};
}

QByteArray FwUpdate_Nordic_Zazidi::bootloaderEntryPacket() const
{
    return m_doubleReportId ? Nordic::EntryPackets::kMakerDoubledReportId : Nordic::EntryPackets::kMaker;
}

// ---- The gaming brand's devices ----

FwUpdate_Nordic_Brask::FwUpdate_Nordic_Brask(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& transports)
    : FwUpdate_Nordic(controller, config, transports)
{
}

QStringList FwUpdate_Nordic_Brask::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Nordic_Brask")};
}

QByteArray FwUpdate_Nordic_Brask::bootloaderEntryPacket() const
{
    return Nordic::EntryPackets::brask();
}
