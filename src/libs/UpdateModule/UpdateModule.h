#pragma once

// The program's one connection to the update server: reads the update index at
// start, once a day and on request; offers a newer software release and
// downloads, verifies and starts its installer; serves verified firmware files
// to the firmware-update features, cached in memory.
//
// The server is reached over HTTPS only, with certificate verification always
// on; a TLS failure is a network error like any other.

#include "L01-base-types/Version.h"
#include "UpdateModule/UpdateServerSettings.h"
#include "kits/singleton/Singleton.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVersionNumber>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class BoundedReply;
class QNetworkReply;
struct SwRelease;
struct UpdateIndex;

class UpdateModule : public QObject, public SingletonGlobal<UpdateModule>
{
    Q_OBJECT
    Q_PROPERTY(bool swUpdateIsDisabled READ swUpdateIsDisabled CONSTANT)
    Q_PROPERTY(bool updatesCheckInProgress READ updatesCheckInProgress NOTIFY updatesCheckInProgressChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(bool updateInProgress READ updateInProgress NOTIFY updateInProgressChanged)
    Q_PROPERTY(int updateDownloadProgress READ updateDownloadProgress WRITE setUpdateDownloadProgress NOTIFY
                   updateDownloadProgressChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString newSwVersion READ newSwVersion NOTIFY newSwVersionChanged)
    // An index has been read since the start: until then nobody knows whether
    // the program is up to date.
    Q_PROPERTY(bool updatesChecked READ updatesChecked NOTIFY updatesCheckedChanged)

public:
    using FwFileResult = std::variant<QByteArray, std::monostate>;

    static constexpr std::chrono::milliseconds kCheckInterval{24 * 60 * 60 * 1000};
    // How long a request may wait for the server's next data (30 s, the
    // toolkit's own default for an idle transfer): past that the server is
    // taken as stalled and the request fails.
    static constexpr std::chrono::milliseconds kStallTimeout{30 * 1000};
    static inline const QString kMarkerFileName = QStringLiteral("disableSWUpdate.txt");
    static inline const QString kInstallerFileName = QStringLiteral("Zelmar.exe");

    // What the module depends on outside itself; tests replace the defaults.
    struct Options
    {
        UpdateServerSettings server = UpdateServerSettings::buildDefaults();
        // Where the marker file that switches software updates off is looked for;
        // empty: the application's folder.
        QString markerFolder;
        // Ends the program once the installer runs; empty: QCoreApplication::quit.
        std::function<void()> quit;
        std::chrono::milliseconds checkInterval = kCheckInterval;
        std::chrono::milliseconds stallTimeout = kStallTimeout;
    };

    // Options used by the constructor without arguments, as the entry point
    // builds the module; a test build may replace them before start-up.
    static void setDefaultOptions(Options options);
    static Options defaultOptions();

    explicit UpdateModule(QObject* parent = nullptr);
    explicit UpdateModule(Options options, QObject* parent = nullptr);
    ~UpdateModule() override;

    bool swUpdateIsDisabled() const;
    bool updatesCheckInProgress() const;
    bool updateAvailable() const;
    bool updateInProgress() const;
    int updateDownloadProgress() const;
    void setUpdateDownloadProgress(int value);
    QString description() const;
    QString newSwVersion() const;
    bool updatesChecked() const;
    // The stall time-out of the requests sent from now on; those under way keep theirs.
    void setStallTimeout(std::chrono::milliseconds timeout);

    Q_INVOKABLE void checkUpdates(bool isManual);
    Q_INVOKABLE void checkUpdates();
    Q_INVOKABLE void startUpdate();
    Q_INVOKABLE void rejectUpdate();

    // For the firmware-update features.
    std::optional<Version> getLatestFwVersion(const QString& device, const QString& bootloaderType) const;
    QStringList getCodeNamesForBootloaderType(const QString& bootloaderType) const;
    // The verified contents of one listed firmware file; no data when the index
    // does not list it, the server fails or the file does not match the index.
    QFuture<FwFileResult> downloadFwFile(const QString& path, const QString& device, const QString& bootloaderType);

    // Size and SHA-256 (lower-case hexadecimal) of data against the index.
    static bool isDataValid(const QByteArray& data, qint64 expectedSize, const QString& expectedChecksum);
    // The running version without any "-suffix".
    static QVersionNumber currentSwVersion();
    // Where the installer of the offered release is fetched from.
    QUrl downloadUpdateUrl() const;
    // Where the installer is being or was written; empty while none is.
    QString installerPath() const;

signals:
    void updateAvailableChanged(bool available);
    void updateInProgressChanged(bool inProgress);
    void updateDownloadProgressChanged(int value);
    void updatesCheckInProgressChanged(bool inProgress);
    void descriptionChanged(QString description);
    void newSwVersionChanged(QString version);
    void firmwareListChanged();
    void showErrorDialog();
    void showFwErrorDialog();
    void showSwUpdateDialog(bool isManual);
    void showUpToDateDialog();
    void updatesCheckedChanged(bool checked);

private:
    struct Private;

    void checkDataReadFinished(BoundedReply* reply, bool isManual);
    void applyIndex(const std::optional<UpdateIndex>& index, const QString& error, bool isManual);
    void failCheck(const QString& why, bool isManual);
    void finishCheck();
    void readSoftwareEntry(const QList<SwRelease>& releases);
    void netDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void finishUpdateDownload(BoundedReply* reply);
    bool handleUpdateDownloadReply(BoundedReply* reply);
    bool applyUpdateData(const QByteArray& data);
    void removeInstaller();
    void setUpdateInProgress(bool inProgress);
    // Sends a GET held to maxBytes and the stall time-out.
    BoundedReply* get(const QUrl& url, qint64 maxBytes);

    std::unique_ptr<Private> d;
};
