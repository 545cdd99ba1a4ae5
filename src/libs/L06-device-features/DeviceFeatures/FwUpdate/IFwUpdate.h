#pragma once

// The firmware-update feature of one device entry. The base keeps the version
// bookkeeping (the running version, the newest one known from the firmware pack
// "firmware.rcc" and the update index), the firmware model and the models the
// user may choose, the file look-up and the progress the firmware screens bind
// to. A variant per bootloader family supplies the update procedure.
//
// Pack layout, under ":/firmware/": <model>/<vvvv>/<bootloader type>/<vvvv><suffix>,
// vvvv the version in four lower-case hexadecimal digits.
//
// An update is available when a latest version is known and the device runs an
// older one, or "ignoreVersion" is set, or the program runs with
// --allow-force-fw-update.
//
// Choices where the obvious behaviour was not written down:
// - a cancelled file future counts as no data ("Could not get firmware file!");
// - a pack file that exists but cannot be opened is no data as well (after the
//   Critical assertion line), never an empty image handed to a bootloader;
// - without the update module, a file missing from the pack is no data, with a
//   Warning;
// - updateFirmware with no latest version known logs a Warning and ends the
//   update state; the device is not touched;
// - a variant that writes through a bootloader ignores updateFirmware while an
//   update runs (an Info line);
// - every variant checks its image (imageProblem) before anything is sent, in
//   either stage, and against the update index where it lists that very file
//   (its size and digest): a refused image logs an Error naming the rule, ends
//   the update state and emits updateFailed;
// - an update is confirmed by the device only: once the image has gone to the
//   device, the entry that comes up when it restarts (FirmwareReturns) shows
//   whether it runs the version written. An entry that comes back in its
//   bootloader or running another version, and stays so, fails the update
//   there ("Firmware update failed: ", updateFailed). A device that has not
//   left its entry within kRestartDeadline of a write that went through never
//   took the image: that entry fails the update and ends its update state.
// - every failure carries a reason, as the user reads it (failureReason), and
//   whether the image itself is the cause (failureInImage): repeating the
//   update with it can only fail the same way. FirmwareOutcomes says it to the
//   window, also where this entry is going away.
// - an entry that goes away while its update runs, before its image went
//   through, was unplugged (or lost) in the middle of it: the update fails
//   there, with the share of the image written.
// - lastUpdateFailed holds on an entry of a device whose update failed (this
//   entry said so, or the device came back without the version written, or
//   is coming back so), until an update of it starts again; the question for
//   a device in its bootloader then waits for the user instead of writing the
//   same image again on its own after its countdown.

#include "L01-base-types/Version.h"
#include "L04-protocol/Common/WriteError.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class IDeviceInfo;
class ITransport;

class IFwUpdate : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool bootloaderModeNeeded READ bootloaderModeNeeded CONSTANT)
    Q_PROPERTY(bool bootloaderModeActive READ bootloaderModeActive CONSTANT)
    Q_PROPERTY(bool inoperableInBootloaderMode READ inoperableInBootloaderMode CONSTANT)
    Q_PROPERTY(int installProgress READ installProgress WRITE setInstallProgress NOTIFY installProgressChanged)
    Q_PROPERTY(bool updateInProgress READ updateInProgress WRITE setUpdateInProgress NOTIFY updateInProgressChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(bool lastUpdateFailed READ lastUpdateFailed NOTIFY lastUpdateFailedChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY updateFailed)
    Q_PROPERTY(bool failureInImage READ failureInImage NOTIFY updateFailed)
    Q_PROPERTY(bool forceUpdateAvailable READ forceUpdateAvailable CONSTANT)
    Q_PROPERTY(int maxInstallProgress READ maxInstallProgress CONSTANT)
    Q_PROPERTY(int fwSize READ fwSize NOTIFY fwSizeChanged)
    Q_PROPERTY(int lastVersion READ lastVersion NOTIFY lastVersionChanged)
    Q_PROPERTY(QString currentFwModel READ currentFwModel WRITE setCurrentFwModel NOTIFY currentFwModelChanged)
    Q_PROPERTY(QStringList fwModelsList READ fwModelsList NOTIFY fwModelsListChanged)

public:
    using FileResult = std::variant<QByteArray, std::monostate>;

    static constexpr int kMaxInstallProgress = 100;
    // How long a device may keep the entry that wrote its image before it
    // restarts into it: a bootloader restarts at once, a vendor updater may
    // still be closing.
    static constexpr std::chrono::milliseconds kRestartDeadline{60 * 1000};
    static inline const QString kPackFileName = QStringLiteral("firmware.rcc");
    static inline const QString kPackRoot = QStringLiteral(":/firmware/");

    IFwUpdate(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IFwUpdate() override;

    QStringList names() const override;

    Q_INVOKABLE virtual void updateFirmware() = 0;
    virtual int fwSize() const;
    virtual Version lastVersion() const;
    virtual QString currentFwModel() const;
    virtual void setCurrentFwModel(const QString& model);
    virtual QString bootloaderType() const = 0;
    virtual bool bootloaderModeNeeded() const;
    virtual bool inoperableInBootloaderMode() const;
    virtual int installProgress() const;
    virtual bool updateAvailable() const;
    virtual bool updateInProgress() const;
    virtual bool forceUpdateAvailable() const = 0;
    virtual void setInstallProgress(int bytesWritten);
    virtual void setUpdateInProgress(bool inProgress);

    bool bootloaderModeActive() const;
    bool lastUpdateFailed() const;
    // Why the last update of this entry failed; empty before a failure.
    QString failureReason() const;
    bool failureInImage() const;
    int maxInstallProgress() const { return kMaxInstallProgress; }
    QStringList fwModelsList() const;
    Version currentVersion() const;

    // The relative pack path of the latest version's file; empty while no latest version is known.
    QString fwFilePath(const QString& suffix) const;
    QFuture<FileResult> getFwFile(const QString& relativePath);
    QFuture<QList<FileResult>> getFwFiles(const QStringList& relativePaths);

    // True with --allow-force-fw-update on the command line.
    static bool isForceUpdateAllowed();

    // Tests read the pack from a folder of their own instead of ":/firmware/".
    static void setPackRootForTests(const QString& root);
    // Tests wait less than kRestartDeadline for a device that never restarts; 0 restores it.
    static void setRestartDeadlineForTests(std::chrono::milliseconds deadline);

signals:
    void fwSizeChanged(int size);
    void lastVersionChanged(int lastVersion);
    void currentFwModelChanged(QString value);
    void fwModelsListChanged(QStringList list);
    void updateFailed();
    void installProgressChanged(int progress);
    void updateInProgressChanged(bool inProgress);
    void updateAvailableChanged(bool available);
    void lastUpdateFailedChanged(bool failed);

protected:
    void updateLatestVersion();
    void updateFwModelsList();
    std::optional<Version> getLatestVersionFromResource() const;
    void setFwSize(int size);
    void setUpdateActive(bool active);
    std::shared_ptr<IDeviceInfo> deviceInfo() const;

    // Why the image must not be written; empty when it may. Runs before
    // anything is sent to the device.
    virtual QString imageProblem(const QByteArray& image) const;

    // The common start of an update that writes one image through a bootloader:
    // refuses a second start while one runs, starts the update state, fetches
    // the file for the suffix and checks it; then hands it to write, in the
    // feature's lifetime context. Every way out before write ends the update
    // state as the choices above say.
    void fetchImageAndWrite(const QString& suffix, const Log::ModuleLogger& logger,
                            std::function<void(const QByteArray& image)> write);
    // The same for an update of several files, one per suffix, fetched at
    // once: write gets them in the order of the suffixes. Each must pass
    // problem (empty: it may be written), else nothing is sent.
    using FileProblem = std::function<QString(const QList<QByteArray>& files)>;
    void fetchFilesAndWrite(const QStringList& suffixes, const Log::ModuleLogger& logger, FileProblem problem,
                            std::function<void(const QList<QByteArray>& files)> write);
    // Why file cannot be the one at relativePath, by the update index's listing of it.
    QString listedFileProblem(const QString& relativePath, const QByteArray& file) const;
    // The Warning fetchImageAndWrite logs when there is no file to write.
    virtual QString missingFileMessage() const;

    // The update failed for reason, as the user reads it (the caller logged its
    // own line): ends nothing by itself; emits updateFailed and tells
    // FirmwareOutcomes. imageAtFault: the image itself is the cause.
    void failUpdate(const QString& reason, bool imageAtFault = false);
    // The reason of a transfer that stopped, for the screen.
    QString transferFailure() const;
    // A vendor updater program drives the device, which may leave this entry
    // while it works: its going away is no unplug.
    virtual bool leavesWhileUpdating() const { return false; }
    // The bootloader's transfer of the image, true once the device was told to
    // start it: an entry that goes away while it runs may be the device
    // restarting as told, which the transfer's end shows.
    QFuture<bool> tracked(const QFuture<bool>& transfer);

    // The end of a run whose steps all went to the bootloader at once: once
    // every step has finished they are judged together, context naming them.
    // Success runs restart (the command into the new image); anything else
    // logs "Firmware update failed: " with the outcome and emits updateFailed.
    // Either way the update state ends.
    void finishWhenAllDone(const QVector<QFuture<ProtocolUtilities::WriteResult>>& steps, const char* context,
                           const Log::ModuleLogger& logger, std::function<void()> restart);

    // The image of that version is about to go to the device: from now on the
    // update is owed the device's return running it (FirmwareReturns).
    // fetchFilesAndWrite does this for the stage that writes the image.
    void awaitReturn(Version written);
    // The image went through: the device must leave this entry within
    // kRestartDeadline, or the update fails here.
    void awaitRestart(const Log::ModuleLogger& logger);

    // The bootloader client of an update in bootloader mode: its invalidation
    // invalidates the feature, and the bytes it reports written are the progress.
    template <class Client>
    std::shared_ptr<Client> followBootloader(std::shared_ptr<Client> client)
    {
        client->propagateInvalidationTo(this);
        connect(client.get(), &Client::fwDataSent, lifetimeContext(), [this](int bytes) { setInstallProgress(bytes); });
        return client;
    }
    // The first of two stages: the running firmware gets the packet that
    // restarts it into its bootloader, written directly through its transport
    // (no queue, no reply). The update state ends either way; a write that
    // fails is logged and reported through updateFailed.
    void sendBootloaderEntry(ITransport& transport, const QByteArray& packet, const Log::ModuleLogger& logger);
    // The end of a bootloader's write: true runs next; false or cancelled logs
    // "Firmware update failed: " with the outcome under context, ends the update
    // state and emits updateFailed.
    void onFlashed(const QFuture<bool>& written, const char* context, const Log::ModuleLogger& logger,
                   std::function<void()> next);
    // The end of a transfer that updates the running device in place (true once
    // the device has been told to take the image): success keeps the update
    // state until the device restarts and its entry goes away with the feature;
    // false or cancelled logs "Firmware update failed: " with the outcome under
    // context, ends the update state and emits updateFailed.
    void finishInPlace(const QFuture<bool>& transfer, const char* context, const Log::ModuleLogger& logger);

    void releaseReferences() override;

private:
    struct Private;

    void onControllerReady(const std::shared_ptr<DeviceController>& controller);
    // An entry that comes up while an update of its model is owed a return
    // shows what the device runs now.
    void judgeReturn();
    // A chip's own bootloader, which lets the user choose the model to write.
    bool knowsNoModel() const;
    // This entry, as FirmwareReturns compares it with the devices awaited.
    FirmwareReturns::Entry returnsEntry() const;
    // The entry goes away in the middle of its update: unless its transfer
    // ends with the device told to restart, the device was unplugged, and the
    // update fails, said at once (or as the transfer ends).
    void leftMidUpdate();
    void setLastUpdateFailed(bool failed);
    // An update of this device starts: a failure before it no longer holds its bootloader back.
    void forgetFailure();
    // The stage that puts the image on the device, rather than sending the
    // device into its bootloader.
    bool writesImage() const;
    static QString packRoot();

    std::unique_ptr<Private> d;
};
