#include "kits/singleinstance/SingleInstance.h"

#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

LOG_MODULE("SingleInstance");

namespace SingleInstance {

const QByteArray Instance::kShowRequest = QByteArrayLiteral("show-window\n");

namespace {

// Between two attempts to reach a primary that holds the lock but is not
// listening yet.
constexpr std::chrono::milliseconds kConnectRetryPause{10};

// Short enough for the socket path limit of about a hundred bytes.
QString instanceKey(const Settings& settings)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData("\0", 1);
    };
    add(QCoreApplication::applicationName());
    add(QCoreApplication::organizationName());
    add(QCoreApplication::organizationDomain());
    if (!settings.options.testFlag(Option::ExcludeAppVersion))
        add(QCoreApplication::applicationVersion());
    if (!settings.options.testFlag(Option::ExcludeAppPath))
        add(QCoreApplication::applicationFilePath());
    add(QString::number(::geteuid()));
    return QStringLiteral("zel-si-") + QString::fromLatin1(hash.result().toHex().left(20));
}

// A folder of this user that nobody else may enter: not a link, owned by the
// user, no access for group or others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info{};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
           && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// "zel-runtime-<uid>" in the temporary folder: made private, or made private
// again when the user's own copy was opened up. A folder of that name that
// belongs to someone else, or is no folder, is not used.
QString privateTemporaryFolder()
{
    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("zel-runtime-%1").arg(::geteuid()));
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        LOG_WARNING << "Cannot make the folder " << path << ": "
                    << Log::raw(QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    if (isPrivateFolder(native))
        return path;
    struct stat info{};
    if (::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && ::chmod(native.constData(), S_IRWXU) == 0)
        return path;
    LOG_WARNING << "The folder " << path << " is not the user's own private folder";
    return {};
}

} // namespace

QString privateDirectory()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        // Made when missing, so that every start of the session agrees on it
        // whether or not something else has made it meanwhile.
        ::mkdir(runtime.constData(), S_IRWXU);
        if (isPrivateFolder(runtime))
            return QFile::decodeName(runtime);
    }
    return privateTemporaryFolder();
}

struct Instance::Private
{
    Instance* q = nullptr;
    Settings settings;
    QString lockPath;
    QString socketPath;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
    bool primary = false;

    void listen();
    void accept(QLocalSocket* socket);
    bool notifyPrimary() const;
};

Instance::Instance(const Settings& settings, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->settings = settings;
    const QString directory = settings.directory.isEmpty() ? privateDirectory() : settings.directory;
    if (directory.isEmpty()) {
        // Without a folder of the user's own there is nowhere safe to meet:
        // running is better than refusing to start.
        LOG_WARNING << "No private folder for the instance lock, running without one";
        d->primary = true;
        return;
    }
    const QString key = instanceKey(settings);
    d->lockPath = QDir(directory).filePath(key + QStringLiteral(".lock"));
    d->socketPath = QDir(directory).filePath(key + QStringLiteral(".sock"));

    d->lock = std::make_unique<QLockFile>(d->lockPath);
    // Only a lock whose process is gone is stale; a live primary keeps it however long it runs.
    d->lock->setStaleLockTime(0);
    if (d->lock->tryLock(0)) {
        d->primary = true;
        d->listen();
        return;
    }
    if (d->lock->error() != QLockFile::LockFailedError) {
        // Nobody else holds the lock: running is better than refusing to start.
        LOG_WARNING << "Cannot create the instance lock " << d->lockPath << ", running without one";
        d->primary = true;
        d->listen();
        return;
    }
    if (settings.options.testFlag(Option::SecondaryNotification) && !d->notifyPrimary()) {
        LOG_WARNING << "The running instance could not be reached";
    }
}

Instance::~Instance()
{
    if (d->server)
        d->server->close();
}

bool Instance::isPrimary() const { return d->primary; }

bool Instance::isSecondary() const { return !d->primary; }

QString Instance::lockFilePath() const { return d->lockPath; }

QString Instance::socketPath() const { return d->socketPath; }

void Instance::Private::listen()
{
    server = new QLocalServer(q);
    // Private on its own too, should the folder around it ever be opened up.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file here was left by a primary that died.
    QLocalServer::removeServer(socketPath);
    if (!server->listen(socketPath)) {
        LOG_WARNING << "Cannot listen for other instances on " << socketPath << ": " << server->errorString();
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, q, [this] {
        while (QLocalSocket* socket = server->nextPendingConnection())
            accept(socket);
    });
}

// A peer may send the show request and nothing else, then close. The request
// counts once it is complete: when the peer closes, or at the time-out, whichever
// the event loop gets to first (a busy primary may see the time-out before the
// data that came long before it). A peer that sent nothing by then, or anything
// else, is dropped.
void Instance::Private::accept(QLocalSocket* socket)
{
    struct Peer
    {
        QByteArray received;
        bool finished = false;
    };
    auto peer = std::make_shared<Peer>();
    const auto drop = [socket, peer](const char* why) {
        LOG_WARNING << why;
        peer->finished = true;
        socket->abort();
    };
    // Takes what has arrived; a request that can no longer become the show request is dropped.
    const auto readSome = [socket, peer, drop] {
        if (peer->finished)
            return;
        const qint64 room = kShowRequest.size() + 1 - peer->received.size();
        if (room > 0)
            peer->received.append(socket->read(room));
        if (!kShowRequest.startsWith(peer->received))
            drop("Ignored an unknown request from another instance");
    };
    const auto honourIfComplete = [this, peer] {
        if (peer->finished || peer->received != kShowRequest)
            return false;
        peer->finished = true;
        LOG_DEBUG << "Another instance has started";
        emit q->instanceStarted();
        return true;
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, readSome);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, readSome, honourIfComplete] {
        socket->deleteLater();
        readSome();
        honourIfComplete();
    });
    QTimer::singleShot(settings.timeout, socket, [socket, peer, drop, readSome, honourIfComplete] {
        if (peer->finished)
            return;
        // What the peer sent may still wait in the socket, unread by a stalled loop.
        if (socket->state() == QLocalSocket::ConnectedState)
            socket->waitForReadyRead(0);
        readSome();
        if (honourIfComplete()) {
            socket->abort();
            return;
        }
        if (!peer->finished)
            drop(peer->received.isEmpty() ? "Another instance sent no request in time"
                                          : "Another instance did not finish its request in time");
    });
}

bool Instance::Private::notifyPrimary() const
{
    QElapsedTimer elapsed;
    elapsed.start();
    const auto remaining = [&] { return int(qMax<qint64>(0, settings.timeout.count() - elapsed.elapsed())); };
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(remaining()))
            break;
        if (remaining() == 0)
            return false;
        QThread::msleep(kConnectRetryPause.count());
    }
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(remaining()))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(remaining());
    return true;
}

} // namespace SingleInstance
