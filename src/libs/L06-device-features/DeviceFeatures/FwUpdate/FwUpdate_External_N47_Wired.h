#pragma once

// The firmware update of the wired N47 mouse, whose firmware the chip vendor's
// updater program installs, in two stages on two catalogue entries:
//
// - running firmware ("bootloaderMode" false): once the updater file can be
//   had, the entry report F0 08 01 01 01 goes out through the raw endpoint and
//   the stage ends; the mouse comes back as its bootloader entry (release
//   0x0FFF);
// - bootloader: the updater is written to a private folder (VendorUpdaterFile)
//   and started. From 5000 ms after its start its window, found by title, gets
//   every control whose text matches ".*Update.*" pressed, five attempts 2500 ms
//   apart. Its standard output ends the update: a line with "07 01" is success,
//   "device change" starts a new series of presses 1000 ms later. The updater
//   ending before the success line, failing to start or crashing, or five
//   attempts that find nothing, fail the update (updateFailed).
//
// A series of presses stops once the update is no longer in progress, so a
// success or the end of the updater is never followed by a failure. Stopping
// the updater (a new update, the feature going with its device) terminates it,
// kills it after 3000 ms, and removes its folder; a stop reports nothing.
//
// The window is driven through Platform::WindowAutomation. On Linux the
// updater cannot be started hidden: it shows its window.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>
#include <QProcess>

#include <any>
#include <chrono>
#include <memory>

class TransportUsbHid;

namespace Platform {
class WindowAutomation;
}

class FwUpdate_External_N47_Wired : public IFwUpdate
{
    Q_OBJECT

public:
    struct Timing
    {
        std::chrono::milliseconds firstAttempt{5000};    // after the updater started
        std::chrono::milliseconds attemptInterval{2500};
        std::chrono::milliseconds newSeriesDelay{1000};  // after a "device change" line
        std::chrono::milliseconds terminateWait{3000};
        std::chrono::milliseconds killWait{2000};
    };

    static constexpr int kAttempts = 5;
    static constexpr int kWindowTextLength = 256; // UTF-16 units, the terminating zero included
    static inline const QString kWindowTitle = QStringLiteral("USB DFU-1.0.2.5-120");
    static inline const QString kButtonPattern = QStringLiteral(".*Update.*");
    static inline const QByteArray kBootloaderEntry = QByteArray::fromHex("f008010101");
    static inline const QString kSuccessMarker = QStringLiteral("07 01");
    static inline const QString kDeviceChangeMarker = QStringLiteral("device change");

    // Throws std::bad_optional_access in normal mode when transports hold no TransportUsbHid.
    FwUpdate_External_N47_Wired(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                const QList<std::any>& transports);
    FwUpdate_External_N47_Wired(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                const QList<std::any>& transports, Timing timing,
                                std::shared_ptr<Platform::WindowAutomation> automation);
    ~FwUpdate_External_N47_Wired() override;

    QStringList names() const override;
    void updateFirmware() override;
    int fwSize() const override;
    QString bootloaderType() const override;
    bool bootloaderModeNeeded() const override;
    bool inoperableInBootloaderMode() const override;
    int installProgress() const override;
    void setInstallProgress(int bytesWritten) override;
    bool forceUpdateAvailable() const override;

protected:
    bool leavesWhileUpdating() const override { return true; }

private:
    void startUpdater(const QByteArray& program);
    bool pressUpdateButton();
    void attemptPressUpdateButton(int attempt);
    void onOutputReceived();
    void onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void stopUpdateProcess();
    void failureCleanUp();

    struct Private;
    std::unique_ptr<Private> d;
};
