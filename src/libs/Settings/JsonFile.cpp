#include "Settings/JsonFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The deepest chain of links followed to the file a write replaces.
constexpr int kMaxLinkDepth = 40;
// What a new file's name is made of before it is renamed into place.
const char kTemporaryInfix[] = ".tmp-";

QString systemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

// Closes the descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now; false (errno set) when the close reported an error.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeWhole(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The file a write through path replaces: the end of its chain of links.
QString finalTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

JsonFile::ReadResult JsonFile::read(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {ReadStatus::Missing, {}, {}};
        return {ReadStatus::CannotOpen, {}, systemReason(error)};
    }
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0)
        return {ReadStatus::CannotOpen, {}, systemReason(errno)};
    if (!S_ISREG(st.st_mode)) {
        const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                           : S_ISFIFO(st.st_mode) ? "a pipe"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                                                  : "a device";
        return {ReadStatus::NotRegular, {}, QStringLiteral("it is %1, not a file").arg(QLatin1String(kind))};
    }
    const auto tooLarge = [maxBytes] {
        return ReadResult{ReadStatus::TooLarge, {}, QStringLiteral("it holds more than %1 bytes").arg(maxBytes)};
    };
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return tooLarge();

    // A file may grow while it is read: no more than the limit and one byte.
    const qint64 cap = maxBytes >= 0 ? maxBytes + 1 : std::numeric_limits<int>::max() - 64;
    QByteArray bytes;
    bytes.resize(int(std::min<qint64>(std::max<qint64>(st.st_size, 0) + 1, cap)));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= cap)
                break;
            bytes.resize(int(std::min<qint64>(qint64(bytes.size()) * 2, cap)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {ReadStatus::CannotOpen, {}, systemReason(errno)};
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(int(filled));
    if (maxBytes >= 0 && filled > maxBytes)
        return tooLarge();

    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return {ReadStatus::Unparsable, {},
                QStringLiteral("it is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    }
    return {ReadStatus::Ok, document, {}};
}

JsonFile::WriteResult JsonFile::writeAtomically(const QString& path, const QByteArray& bytes)
{
    const QString target = finalTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    // A name of its own in the target's folder, so that the rename stays on one file system.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = targetName + kTemporaryInfix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return {WriteStatus::CannotOpen, systemReason(errno)};
    Descriptor file(fd);
    const auto fail = [&temporary](int error) {
        ::unlink(temporary.constData());
        return WriteResult{WriteStatus::WriteFailed, systemReason(error)};
    };

    // The new file takes the old one's permissions, always readable and writable by its owner.
    struct stat old{};
    if (::stat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(file.get(), (old.st_mode & 0777) | S_IRUSR | S_IWUSR);

    if (!writeWhole(file.get(), bytes.constData(), bytes.size()) || ::fsync(file.get()) != 0)
        return fail(errno);
    if (!file.close())
        return fail(errno);
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return fail(errno);
    // The rename itself reaches the disk with the folder.
    Descriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
    return {WriteStatus::Ok, {}};
}

int JsonFile::removeLeftovers(const QString& path)
{
    const QFileInfo target(finalTarget(path));
    QDir folder = target.dir();
    const QStringList leftovers = folder.entryList({target.fileName() + QLatin1String(kTemporaryInfix) + QLatin1Char('*')},
                                                   QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : leftovers)
        removed += folder.remove(name) ? 1 : 0;
    return removed;
}

QString JsonFile::keepAside(const QString& path, QString* reason)
{
    const QByteArray source = QFile::encodeName(path);
    const QString stem = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 1; n <= 1000; ++n) {
        const QByteArray name = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EINVAL) {
            // A file system without the no-replace rename: look, then rename.
            struct stat st{};
            if (::lstat(name.constData(), &st) != 0 && ::rename(source.constData(), name.constData()) == 0)
                return target;
        }
        if (errno != EEXIST && errno != EINVAL)
            break;
        target = stem + QLatin1Char('-') + QString::number(n);
    }
    if (reason)
        *reason = systemReason(errno);
    return QString();
}
