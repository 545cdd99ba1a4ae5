#pragma once

// The firmware update of a device whose firmware a program of the chip vendor
// installs. The firmware file is that program: fetched like any firmware file
// (pack, else the update server), written as "fw.exe" to a private folder of
// its own (VendorUpdaterFile) and started there. The update runs until the
// program ends; then the folder goes. No catalogue entry lists this variant.
//
// Each updateFirmware fetches and starts a program of its own, also while one
// runs. An updater ends the update without updateFailed when it exits, whatever
// its exit code: the device restarting into the new version is what counts
// (IFwUpdate). It fails the update (updateFailed) when it crashes or cannot be
// started, and its folder goes either way. A program still running when the
// feature goes keeps running, and its end still removes its folder.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

class QProcess;

class FwUpdate_External : public IFwUpdate
{
    Q_OBJECT

public:
    FwUpdate_External(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~FwUpdate_External() override;

    QStringList names() const override;
    void updateFirmware() override;
    int fwSize() const override;
    QString bootloaderType() const override;
    int installProgress() const override;
    void setInstallProgress(int bytesWritten) override;
    bool forceUpdateAvailable() const override;

protected:
    bool leavesWhileUpdating() const override { return true; }

private:
    void start(const QByteArray& program);
};
