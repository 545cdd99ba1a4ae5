#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Wireless.h"

#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Evision/Memory.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

#include <QtEndian>

LOG_MODULE(FeatureModuleNames::kFwUpdate_Wireless);

FwUpdate_Wireless::FwUpdate_Wireless(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                     const QList<std::any>& transports)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG << "FwUpdate_Wireless";
    if (bootloaderModeActive()) {
        m_bootloader = followBootloader(TransportRules::required<Evision::Bootloader>(transports));
    } else {
        m_memory = TransportRules::required<Evision::Memory>(transports);
        m_memory->propagateInvalidationTo(this);
    }
}

FwUpdate_Wireless::~FwUpdate_Wireless() = default;

QStringList FwUpdate_Wireless::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Wireless")};
}

QString FwUpdate_Wireless::bootloaderType() const
{
    return QStringLiteral("Wireless");
}

bool FwUpdate_Wireless::bootloaderModeNeeded() const
{
    return true;
}

bool FwUpdate_Wireless::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_Wireless::imageProblem(const QByteArray& file) const
{
    return file.size() > kChecksumSize ? QString()
                                       : QStringLiteral("the file must hold more than its 4-byte checksum");
}

QString FwUpdate_Wireless::missingFileMessage() const
{
    return QStringLiteral("Could not get firmware files");
}

void FwUpdate_Wireless::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& file) {
        if (bootloaderModeActive())
            flash(file);
        else
            enterBootloader();
    });
}

void FwUpdate_Wireless::enterBootloader()
{
    // The device leaves at once; the write's outcome does not matter.
    m_memory->writeTable(kEnterBootloaderTable, QByteArray());
    setUpdateActive(false);
}

void FwUpdate_Wireless::flash(const QByteArray& file)
{
    using Evision::Bootloader;
    LOG_INFO << "Loaded bin firmware file";
    const QByteArray image = file.left(file.size() - kChecksumSize);
    const quint32 checksum = qFromLittleEndian<quint32>(file.constData() + image.size());
    setFwSize(image.size());

    QVector<QFuture<Bootloader::Result>> steps;
    LOG_INFO << "Initializing device";
    steps << m_bootloader->writeCommand(kCodeInit, 0, 0);
    LOG_INFO << "Erase flash";
    steps << m_bootloader->writeCommand(kCodeErase, 0, 0);
    LOG_INFO << "Preparing for flash";
    steps << m_bootloader->writeCommand(kCodePrepare, kFlashBase, quint32(fwSize() / kBlockSize));
    LOG_INFO << "Flashing";
    steps << m_bootloader->writeFirmware(image);
    LOG_INFO << "Checksum validating";
    steps << m_bootloader->writeCommand(kCodeVerify, 0, checksum);

    finishWhenAllDone(steps, "FwUpdate_Wireless::updateFirmware", zelModuleLogger,
                      [this] { m_bootloader->writeCommand(kCodeReboot, 0, 0); });
}
