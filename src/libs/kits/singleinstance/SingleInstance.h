#pragma once

// One primary instance of a program per user; later starts of the same user
// are secondary instances that can only ask the primary to show itself.
//
// The primary holds a lock file and listens on a local socket beside it. A
// secondary, finding the lock held by a live process, connects and sends the
// one request there is; the primary emits instanceStarted. A lock left behind
// by a primary that was killed names a dead process, so the next start takes
// it over. Anything else a peer sends is dropped unread.
//
// Lock and socket live in a folder that only the user can enter (see
// privateDirectory), under a key that holds the user: another account on the
// machine can neither reach the primary nor block the lock. Should anything of
// another account be found there all the same, the start is not handed to it:
// a lock file that is not the user's is removed (where it cannot be, the start
// runs without a single instance and says so), a lock naming a process of
// another user is taken over, and the request goes out only when the socket's
// far end is the user's own process that the lock names (its credentials);
// otherwise this start takes over as the primary.

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

namespace SingleInstance {

enum class Option {
    None = 0,
    SecondaryNotification = 0x04,
    ExcludeAppVersion = 0x08,
    ExcludeAppPath = 0x10,
};
Q_DECLARE_FLAGS(Options, Option)

struct Settings
{
    static constexpr std::chrono::milliseconds kDefaultTimeout{1000};

    Options options = Option::None;
    // How long a secondary tries to reach the primary, and how long the
    // primary waits for a peer's request.
    std::chrono::milliseconds timeout = kDefaultTimeout;
    // Where the lock file and the socket live; empty: privateDirectory().
    QString directory;
};

// The user's runtime folder (XDG_RUNTIME_DIR, made when missing) when it is a
// folder of this user that nobody else may enter; otherwise
// "zelmar-runtime-<host name>" in the user's cache folder (XDG_CACHE_HOME or
// ~/.cache), made when missing, mode 0700, closed when it had been opened to
// others, and rid of what other accounts left there (the user's own lock and
// socket stay); what another account left there that cannot be removed has
// the folder set aside ("<name>.abandoned-…") for a new one.
// Empty when neither can be had (no home folder, a cache folder that is not
// the user's own or that others may write to, or a folder of that name that
// is not the user's own folder), and the start goes on without a lock.
QString privateDirectory();

class Instance : public QObject
{
    Q_OBJECT
public:
    // Decides at once whether this process is the primary. Needs the
    // application object, whose names and version form the instance identity.
    explicit Instance(const Settings& settings, QObject* parent = nullptr);
    ~Instance() override;

    bool isPrimary() const;
    bool isSecondary() const;
    // A secondary whose primary holds the lock but could not be reached (its
    // socket removed, or it does not answer): nothing was handed over.
    bool primaryUnreachable() const;

    // The paths this instance uses, for diagnostics and tests.
    QString lockFilePath() const;
    QString socketPath() const;

    // What a secondary sends; the only request a primary acts on.
    static const QByteArray kShowRequest;

signals:
    // In the primary, on its thread: a secondary instance has started.
    void instanceStarted();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace SingleInstance

Q_DECLARE_OPERATORS_FOR_FLAGS(SingleInstance::Options)
