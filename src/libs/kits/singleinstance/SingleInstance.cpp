#include "kits/singleinstance/SingleInstance.h"

#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/socket.h>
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

QString errorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The user's cache folder: XDG_CACHE_HOME when it is an absolute path, else
// ".cache" in the home folder. Empty when there is no home to speak of.
QString cacheRoot()
{
    const QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
    if (cache.startsWith(QLatin1Char('/')))
        return cache;
    QString home = QFile::decodeName(qgetenv("HOME"));
    if (!home.startsWith(QLatin1Char('/'))) {
        const passwd* account = ::getpwuid(::geteuid());
        home = account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
    }
    return home.startsWith(QLatin1Char('/')) ? home + QStringLiteral("/.cache") : QString();
}

// Whether the group is the user's own private group: the user's primary group,
// named as the user, with nobody else in it. Folders made under a umask of 002,
// as Debian gives such users, are writable by that group and by nobody else.
bool isUsersPrivateGroup(gid_t gid)
{
    const passwd* account = ::getpwuid(::geteuid());
    const group* entry = ::getgrgid(gid);
    if (!account || !entry || account->pw_gid != gid || std::strcmp(entry->gr_name, account->pw_name) != 0)
        return false;
    for (char** member = entry->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, account->pw_name) != 0)
            return false;
    }
    return true;
}

// Whether the folder, and so what it holds, is the user's alone: owned by the
// user, writable by no other account (links followed: a cache folder may be a
// link to one on another disk).
bool onlyTheUserWrites(const QByteArray& path)
{
    struct stat info{};
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
           && (info.st_mode & S_IWOTH) == 0 && ((info.st_mode & S_IWGRP) == 0 || isUsersPrivateGroup(info.st_gid));
}

// Removes the folder's entries of other accounts without going into any: a
// folder goes only when it is empty, since what another account made can
// change under us while we walk it. Whether nothing of theirs is left.
bool removeOtherAccountsEntries(const QString& path)
{
    bool emptied = true;
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString entry = folder.filePath(name);
        const QByteArray native = QFile::encodeName(entry);
        struct stat info{};
        if (::lstat(native.constData(), &info) != 0 || info.st_uid == ::geteuid())
            continue; // gone meanwhile, or the user's own
        if ((S_ISDIR(info.st_mode) ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0) {
            LOG_WARNING << "Cannot remove " << entry << " from the instance folder: " << Log::raw(errorText());
            emptied = false;
        } else {
            LOG_WARNING << "Removed " << entry << " of another account from the instance folder";
        }
    }
    return emptied;
}

// A folder that what another account left there keeps from being emptied is
// no place for the lock: that account's lock or socket would stand for the
// user's running instance. It is moved aside, within the cache folder, and a
// new one made in its place.
QString setAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".abandoned-%1-%2")
                                     .arg(QDateTime::currentMSecsSinceEpoch())
                                     .arg(QCoreApplication::applicationPid());
    const QByteArray native = QFile::encodeName(path);
    if (::rename(native.constData(), QFile::encodeName(aside).constData()) != 0) {
        LOG_WARNING << "Cannot set the folder " << path << " aside: " << Log::raw(errorText());
        return {};
    }
    // Another start may have made the new one first.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && !(errno == EEXIST && isPrivateFolder(native))) {
        LOG_WARNING << "Cannot make the folder " << path << ": " << Log::raw(errorText());
        return {};
    }
    LOG_WARNING << "The folder " << path << " could not be emptied of what another account left there: set aside as "
                << aside << ", and a new one made";
    return path;
}

// "zelmar-runtime-<host>" in the user's cache folder, for a session without a
// runtime folder. Only the user (and root) can make or change anything there,
// so no other account can take the lock's place; the host's name keeps the
// machines that share a home folder apart. A cache folder that others may
// write to is not used at all. A folder of that name that had been opened to
// others is closed first; what other accounts put there (a lock, a socket)
// goes, and what cannot go has the folder set aside. Empty when the folder
// cannot be had.
QString privateCacheFolder()
{
    const QString root = cacheRoot();
    if (root.isEmpty()) {
        LOG_WARNING << "No home folder to keep the instance lock in";
        return {};
    }
    // The cache folder itself is made private when it is missing, as desktops make it.
    if (!QFileInfo::exists(root) && (!QDir().mkpath(QFileInfo(root).path())
                                     || (::mkdir(QFile::encodeName(root).constData(), S_IRWXU) != 0 && errno != EEXIST))) {
        LOG_WARNING << "Cannot make the folder " << root << ": " << Log::raw(errorText());
        return {};
    }
    if (!onlyTheUserWrites(QFile::encodeName(root))) {
        LOG_WARNING << "The cache folder " << root << " is not the user's own, or others may write to it";
        return {};
    }
    const QString path = QDir(root).filePath(QStringLiteral("zelmar-runtime-") + QSysInfo::machineHostName());
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), S_IRWXU) == 0)
        return path;
    if (errno != EEXIST) {
        LOG_WARNING << "Cannot make the folder " << path << ": " << Log::raw(errorText());
        return {};
    }
    struct stat info{};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        LOG_WARNING << "The folder " << path << " is not the user's own private folder";
        return {};
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Closed first, so that nothing new comes in while it is looked over.
        if (::chmod(native.constData(), S_IRWXU) != 0) {
            LOG_WARNING << "Cannot close the folder " << path << ": " << Log::raw(errorText());
            return {};
        }
        LOG_WARNING << "The folder " << path << " was open to others: closed";
    }
    // What others put there while it was open belongs to them (whatever
    // another account makes is its own), and goes; the user's own lock and
    // socket, those of the running instance among them, stay.
    return removeOtherAccountsEntries(path) ? path : setAside(path);
}

// The user that a process runs as; none when it is gone.
std::optional<uid_t> ownerOfProcess(qint64 pid)
{
    struct stat info{};
    if (pid <= 0 || ::stat(QByteArray("/proc/" + QByteArray::number(pid)).constData(), &info) != 0)
        return std::nullopt;
    return info.st_uid;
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
    return privateCacheFolder();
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
    bool unreachable = false;

    enum class Handover { Sent, Unreachable, Refused };

    void becomePrimary();
    void takeOver();
    bool lockIsTheUsers() const;
    bool removeForeignLock() const;
    qint64 lockHolder() const;
    void listen();
    void accept(QLocalSocket* socket);
    Handover notifyPrimary(qint64 holder) const;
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
    // A lock that is not the user's own file was put there by someone else.
    if (!d->lockIsTheUsers()) {
        if (!d->removeForeignLock()) {
            // It cannot stand for the user's running instance, nor can it be
            // replaced: every start runs on its own rather than none at all.
            LOG_WARNING << "The instance lock " << d->lockPath
                        << " is not the user's own file and cannot be removed: running without a single instance";
            d->primary = true;
            return;
        }
        LOG_WARNING << "The instance lock " << d->lockPath << " is not the user's own file: removed";
    }
    if (d->lock->tryLock(0)) {
        d->becomePrimary();
        return;
    }
    if (d->lock->error() != QLockFile::LockFailedError) {
        // Nobody else holds the lock: running is better than refusing to start.
        LOG_WARNING << "Cannot create the instance lock " << d->lockPath << ", running without one";
        d->becomePrimary();
        return;
    }
    // Held: by this user's running instance, or so another account would have it look.
    const qint64 holder = d->lockHolder();
    if (ownerOfProcess(holder).value_or(::geteuid()) != ::geteuid()) {
        LOG_WARNING << "The instance lock names process " << holder << " of another user";
        d->takeOver();
        return;
    }
    if (!settings.options.testFlag(Option::SecondaryNotification))
        return;
    switch (d->notifyPrimary(holder)) {
    case Private::Handover::Sent: break;
    case Private::Handover::Unreachable:
        LOG_WARNING << "The running instance could not be reached";
        d->unreachable = true;
        break;
    case Private::Handover::Refused: d->takeOver(); break;
    }
}

Instance::~Instance()
{
    if (d->server)
        d->server->close();
}

bool Instance::isPrimary() const { return d->primary; }

bool Instance::isSecondary() const { return !d->primary; }

bool Instance::primaryUnreachable() const { return d->unreachable; }

QString Instance::lockFilePath() const { return d->lockPath; }

QString Instance::socketPath() const { return d->socketPath; }

void Instance::Private::becomePrimary()
{
    primary = true;
    listen();
}

// The lock and the socket are not the running instance's: this start is, in
// their place.
void Instance::Private::takeOver()
{
    LOG_WARNING << "Starting as the running instance in their place";
    QFile::remove(lockPath);
    if (!lock->tryLock(0)) {
        LOG_WARNING << "Cannot create the instance lock " << lockPath << ", running without one";
    }
    becomePrimary();
}

bool Instance::Private::lockIsTheUsers() const
{
    struct stat info{};
    if (::lstat(QFile::encodeName(lockPath).constData(), &info) != 0)
        return errno == ENOENT; // none yet
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Whether nothing is left at the lock's place. A folder goes only when empty.
bool Instance::Private::removeForeignLock() const
{
    const QByteArray native = QFile::encodeName(lockPath);
    struct stat info{};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT;
    if ((S_ISDIR(info.st_mode) ? ::rmdir(native.constData()) : ::unlink(native.constData())) == 0)
        return true;
    LOG_WARNING << "Cannot remove " << lockPath << ": " << Log::raw(errorText());
    return false;
}

// The process the lock names; 0 when it names none.
qint64 Instance::Private::lockHolder() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return lock->getLockInfo(&pid, &host, &application) ? pid : 0;
}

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

// Hands the start to the primary only when the socket's far end is this
// user's process that holds the lock: a socket left by another account gets
// nothing.
Instance::Private::Handover Instance::Private::notifyPrimary(qint64 holder) const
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
            return Handover::Unreachable;
        QThread::msleep(kConnectRetryPause.count());
    }
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0
        || peer.uid != ::geteuid() || peer.pid != holder) {
        LOG_WARNING << "The instance socket " << socketPath << " belongs to process " << qint64(peer.pid) << " of user "
                    << qint64(peer.uid) << ", not to the running instance (process " << holder << "): not handed over";
        socket.abort();
        return Handover::Refused;
    }
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(remaining()))
        return Handover::Unreachable;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(remaining());
    return Handover::Sent;
}

} // namespace SingleInstance
