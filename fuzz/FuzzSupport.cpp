#include "FuzzSupport.h"

#include "kits/log/LogPipeline.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureIntake.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zel-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv); // lives as long as the process
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    Log::setThreshold(Log::Severity::Critical);
}

void usePictureDecoder()
{
    static const bool done = [] {
        using namespace std::chrono_literals;
        IsolatedDecoder::setProgram(QStringLiteral(ZEL_PICTURE_DECODER_PATH));
        IsolatedDecoder::Options options;
        options.deadline = 2s;
        options.cpuSeconds = 1;
        PictureIntake::setDecoderOptions(options);
        return true;
    }();
    Q_UNUSED(done);
}

void fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "FUZZ_CHECK failed: %s at %s:%d\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}

QList<QByteArray> chunks(const QByteArray& input)
{
    QList<QByteArray> result;
    for (int i = 0; i < input.size();) {
        const int length = quint8(input.at(i));
        result.append(input.mid(i + 1, length));
        i += 1 + length;
    }
    return result;
}

ConfigFolder::ConfigFolder() : m_home(std::make_unique<QTemporaryDir>())
{
    qputenv("XDG_CONFIG_HOME", m_home->path().toLocal8Bit());
    QDir().mkpath(path(QString()));
}

QString ConfigFolder::path(const QString& fileName) const
{
    return m_home->path() + QStringLiteral("/Vorlan/ZEL/") + fileName;
}

void ConfigFolder::write(const QString& fileName, const QByteArray& bytes) const
{
    QFile file(path(fileName));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

QByteArray ConfigFolder::read(const QString& fileName) const
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray(""); // present but empty
    return bytes;
}

QStringList ConfigFolder::keptAside(const QString& fileName) const
{
    return QDir(path(QString())).entryList({fileName + QStringLiteral(".broken-*")}, QDir::Files);
}

} // namespace Fuzz
