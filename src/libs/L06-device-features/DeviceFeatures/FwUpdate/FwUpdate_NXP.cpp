#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_NXP.h"

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "UpdateModule/UpdateIndex.h"
#include "kits/futures/Futures.h"

#include <optional>

LOG_MODULE(FeatureModuleNames::kFwUpdate_NXP);

// Every image the bootloader takes (its erased region) can come from the update server.
static_assert(NXP::Bootloader::kEraseSize <= UpdateIndex::kMaxFirmwareFileSize);

FwUpdate_NXP::FwUpdate_NXP(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG << "FwUpdate_NXP";
    if (bootloaderModeActive()) {
        m_bootloader = followBootloader(TransportRules::required<NXP::Bootloader>(transports));
    } else {
        m_memory = findMemoryController(transports);
        if (!m_memory)
            throw std::bad_optional_access();
        m_memory->propagateInvalidationTo(this);
    }
}

FwUpdate_NXP::~FwUpdate_NXP() = default;

QStringList FwUpdate_NXP::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_NXP")};
}

QString FwUpdate_NXP::bootloaderType() const
{
    return QStringLiteral("NXP");
}

bool FwUpdate_NXP::bootloaderModeNeeded() const
{
    return true;
}

bool FwUpdate_NXP::inoperableInBootloaderMode() const
{
    return true;
}

bool FwUpdate_NXP::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_NXP::imageProblem(const QByteArray& image) const
{
    return NXP::Bootloader::imageProblem(image);
}

void FwUpdate_NXP::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) {
        if (bootloaderModeActive())
            flash(image);
        else
            enterBootloader();
    });
}

void FwUpdate_NXP::enterBootloader()
{
    // The device restarts as it takes the table: its answer may never come.
    m_memory->writeTable(kEnterBootloaderTable, QByteArray(1, kEnterBootloaderPayload), 0, true, true);
    setUpdateActive(false);
}

void FwUpdate_NXP::flash(const QByteArray& image)
{
    LOG_INFO << "Loaded bin firmware file";
    setFwSize(image.size());
    const QFuture<bool> transfer = tracked(m_bootloader->writeFirmware(image));
    UtilsQt::onFinished(transfer, lifetimeContext(), [this](const QFuture<bool>& written) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromOptionalBool("FwUpdate_NXP::updateFirmware", UtilsQt::resultOf(written));
        if (outcome.isOk()) {
            awaitRestart(zelModuleLogger); // Reset restarts the device; this entry goes with it
            return;
        }
        LOG_ERROR << "Firmware update failed: " << outcome;
        setUpdateActive(false);
        failUpdate(transferFailure());
    });
}
