#include "https/LocalHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

const QString kCertificates = QStringLiteral(ZEL_TEST_CERTIFICATES_DIR);
const QString kSupport = QStringLiteral(ZEL_TEST_HTTPS_SUPPORT_DIR);
// The server starts in a second, but a loaded machine can hold it back for many.
constexpr int kStartTimeoutMs = 60000;

QString certificateName(LocalHttpsServer::Identity identity)
{
    switch (identity) {
    case LocalHttpsServer::Identity::Localhost: return QStringLiteral("localhost");
    case LocalHttpsServer::Identity::OtherHost: return QStringLiteral("otherhost");
    case LocalHttpsServer::Identity::UnrelatedCa: return QStringLiteral("unrelated");
    }
    return {};
}

} // namespace

LocalHttpsServer::LocalHttpsServer(Identity identity)
{
    const QString name = certificateName(identity);
    const QString knobs = m_work.filePath(QStringLiteral("knobs.json"));
    QFile(knobs).open(QIODevice::WriteOnly);
    m_process.setProgram(QStringLiteral(ZEL_TEST_PYTHON3));
    m_process.setArguments({kSupport + QStringLiteral("/https-test-server.py"),
                            QStringLiteral("--root"), m_root.path(),
                            QStringLiteral("--cert"), kCertificates + QLatin1Char('/') + name + QStringLiteral(".pem"),
                            QStringLiteral("--key"), kCertificates + QLatin1Char('/') + name + QStringLiteral(".key"),
                            QStringLiteral("--knobs"), knobs,
                            QStringLiteral("--log"), m_work.filePath(QStringLiteral("requests.log")),
                            QStringLiteral("--transfers"), m_work.filePath(QStringLiteral("transfers.log")),
                            QStringLiteral("--encodings"), m_work.filePath(QStringLiteral("encodings.log"))});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return;
    }
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartTimeoutMs)) {
            m_error = QStringLiteral("the HTTPS test server printed no port");
            return;
        }
    }
    m_port = QString::fromLatin1(m_process.readLine()).trimmed().toInt();
    if (!m_port)
        m_error = QStringLiteral("the HTTPS test server printed no port");
}

LocalHttpsServer::~LocalHttpsServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QList<QSslCertificate> LocalHttpsServer::caCertificates()
{
    return QSslCertificate::fromPath(caCertificatePath());
}

QString LocalHttpsServer::caCertificatePath()
{
    return kCertificates + QStringLiteral("/ca.pem");
}

bool LocalHttpsServer::putFile(const QString& path, const QByteArray& contents) const
{
    const QString file = m_root.filePath(path);
    QDir().mkpath(QFileInfo(file).path());
    QSaveFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size() && out.commit();
}

void LocalHttpsServer::setKnobs(const QString& urlPath, const Knobs& knobs)
{
    QJsonObject entry;
    if (knobs.status)
        entry.insert(QStringLiteral("status"), knobs.status);
    if (knobs.delayMs)
        entry.insert(QStringLiteral("delayMs"), knobs.delayMs);
    if (knobs.stall)
        entry.insert(QStringLiteral("stall"), true);
    if (knobs.noContentLength)
        entry.insert(QStringLiteral("noContentLength"), true);
    if (knobs.endless)
        entry.insert(QStringLiteral("endless"), true);
    if (knobs.body)
        entry.insert(QStringLiteral("body"), QString::fromUtf8(*knobs.body));
    if (knobs.gzipZeros)
        entry.insert(QStringLiteral("gzipZeros"), double(knobs.gzipZeros));
    if (knobs.dripMs)
        entry.insert(QStringLiteral("dripMs"), knobs.dripMs);
    m_knobs.insert(urlPath, entry);
    // Replaced in one step: the server reads it before every request.
    QSaveFile out(m_work.filePath(QStringLiteral("knobs.json")));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(QJsonDocument(m_knobs).toJson());
        out.commit();
    }
}

QStringList LocalHttpsServer::requests() const
{
    QFile log(m_work.filePath(QStringLiteral("requests.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<qint64> LocalHttpsServer::transfers(const QString& urlPath) const
{
    QFile log(m_work.filePath(QStringLiteral("transfers.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<qint64> sizes;
    for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int space = line.lastIndexOf(QLatin1Char(' '));
        if (line.left(space) == urlPath)
            sizes.append(line.mid(space + 1).toLongLong());
    }
    return sizes;
}

QStringList LocalHttpsServer::acceptEncodings(const QString& urlPath) const
{
    QFile log(m_work.filePath(QStringLiteral("encodings.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int space = line.indexOf(QLatin1Char(' '));
        if (line.left(space) == urlPath)
            values.append(line.mid(space + 1));
    }
    return values;
}

QByteArray LocalHttpsServer::standInInstaller()
{
    QFile script(kSupport + QStringLiteral("/stand-in-installer.sh"));
    return script.open(QIODevice::ReadOnly) ? script.readAll() : QByteArray();
}
