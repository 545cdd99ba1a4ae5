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
class QIODevice;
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
    // Why the failure that showErrorDialog announces happened, as a key that the
    // interface words (FailureReason); set before the signal.
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)

public:
    using FwFileResult = std::variant<QByteArray, std::monostate>;

    static constexpr std::chrono::milliseconds kCheckInterval{24 * 60 * 60 * 1000};
    // How long a request may wait for the server's next data (30 s, the
    // toolkit's own default for an idle transfer): past that the server is
    // taken as stalled and the request fails.
    static constexpr std::chrono::milliseconds kStallTimeout{30 * 1000};
    // How long the index request may take as a whole, however steadily the
    // server trickles its data: the index is at most 1 MiB, which a working
    // connection brings in seconds.
    static constexpr std::chrono::milliseconds kIndexDeadline{120 * 1000};
    // A download may take as long as its listed size needs at kSlowestRate,
    // and kShortestDownloadDeadline at least: a slow but working connection
    // finishes, a server that drips its bytes does not hold the module for hours.
    static constexpr qint64 kSlowestRate = 16 * 1024; // bytes per second
    static constexpr std::chrono::milliseconds kShortestDownloadDeadline{120 * 1000};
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
        std::chrono::milliseconds indexDeadline = kIndexDeadline;
        std::chrono::milliseconds shortestDownloadDeadline = kShortestDownloadDeadline;
        qint64 slowestRate = kSlowestRate;
    };

    // The keys of failureReason.
    struct FailureReason
    {
        static inline const QString kNoServer = QStringLiteral("noServer");
        static inline const QString kNoAnswer = QStringLiteral("noAnswer");       // unreachable, stalled, too slow
        static inline const QString kServerError = QStringLiteral("serverError"); // an HTTP error
        static inline const QString kUntrusted = QStringLiteral("untrusted");     // TLS refused
        static inline const QString kDamagedList = QStringLiteral("damagedList");
        static inline const QString kDamagedDownload = QStringLiteral("damagedDownload");
        static inline const QString kNotStarted = QStringLiteral("notStarted");   // not stored or not started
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
    QString failureReason() const;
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
    // Why data cannot be the firmware file at path (as downloadFwFile takes it)
    // when the index lists that very file, of that version: the size and digest
    // it lists differ. Empty when they match or the index lists no such file.
    QString listedFwFileProblem(const QString& path, const QString& device, const QString& bootloaderType,
                                const QByteArray& data) const;

    // Size and SHA-256 (lower-case hexadecimal) of data against the index.
    static bool isDataValid(const QByteArray& data, qint64 expectedSize, const QString& expectedChecksum);
    // The same for data that was digested as it arrived.
    static bool isDigestValid(qint64 size, const QString& digest, qint64 expectedSize, const QString& expectedChecksum);
    // How long a download of that many bytes may take.
    static std::chrono::milliseconds downloadDeadline(qint64 size, const Options& options);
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
    // A check was asked for while one runs: that one's outcome will be shown.
    void showCheckRunningDialog();
    void updatesCheckedChanged(bool checked);
    void failureReasonChanged(QString reason);

private:
    struct Private;

    void checkDataReadFinished(BoundedReply* reply);
    void applyIndex(const std::optional<UpdateIndex>& index, const QString& error);
    void failCheck(const QString& why, const QString& reason);
    void finishCheck();
    void showError(const QString& reason);
    static QString reasonOf(const BoundedReply& reply, const QString& damaged);
    void readSoftwareEntry(const QList<SwRelease>& releases);
    void netDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void finishUpdateDownload(BoundedReply* reply);
    void failUpdate(const QString& reason);
    bool handleUpdateDownloadReply(BoundedReply* reply, QString* reason);
    bool applyUpdateData();
    void removeInstaller();
    void setUpdateInProgress(bool inProgress);
    // Sends a GET held to maxBytes, the stall time-out and the deadline; the
    // body goes to sink when one is given.
    BoundedReply* get(const QUrl& url, qint64 maxBytes, std::chrono::milliseconds deadline, QIODevice* sink = nullptr);

    std::unique_ptr<Private> d;
};
