#pragma once

// A private HTTPS server on a free loopback port for one test, started on
// construction and stopped by its process id on destruction. Files put below
// root() are served; knobs change how one path answers; requests() lists what
// was asked for. caCertificates() is the test authority to trust.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class LocalHttpsServer
{
public:
    // Which certificate the server presents.
    enum class Identity {
        Localhost,     // valid for localhost and 127.0.0.1, from the test authority
        OtherHost,     // from the test authority, for another host
        UnrelatedCa,   // for localhost, from an authority nobody trusts
    };

    struct Knobs
    {
        int status = 0;       // 0: as the file decides (200 or 404)
        int delayMs = 0;
        bool stall = false;   // half the body, then nothing more
        bool noContentLength = false;
        bool endless = false; // filler bytes without a length until the client goes away
        std::optional<QByteArray> body;
        // Gzip data that inflates to this many zero bytes, sent encoded with its
        // honest length whatever the client asked for; 0: none.
        qint64 gzipZeros = 0;
        // One byte of the body every dripMs, with the body's length announced; 0: at once.
        int dripMs = 0;

        static Knobs withStatus(int status) { Knobs knobs; knobs.status = status; return knobs; }
        static Knobs withDelay(int ms) { Knobs knobs; knobs.delayMs = ms; return knobs; }
        static Knobs stalled() { Knobs knobs; knobs.stall = true; return knobs; }
        static Knobs withoutContentLength() { Knobs knobs; knobs.noContentLength = true; return knobs; }
        static Knobs withBody(QByteArray body) { Knobs knobs; knobs.body = std::move(body); return knobs; }
        static Knobs endlessBody() { Knobs knobs; knobs.endless = true; return knobs; }
        static Knobs gzipBomb(qint64 inflatedSize) { Knobs knobs; knobs.gzipZeros = inflatedSize; return knobs; }
        static Knobs dripping(int ms) { Knobs knobs; knobs.dripMs = ms; return knobs; }
    };

    explicit LocalHttpsServer(Identity identity = Identity::Localhost);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // Empty when the server could not be started; error() says why.
    QString host() const { return m_port ? QStringLiteral("127.0.0.1:%1").arg(m_port) : QString(); }
    QString error() const { return m_error; }
    static QList<QSslCertificate> caCertificates();
    static QString caCertificatePath();

    QString root() const { return m_root.path(); }
    // Writes a file below the served root (path as in the URL, without the leading "/").
    bool putFile(const QString& path, const QByteArray& contents) const;
    void setKnobs(const QString& urlPath, const Knobs& knobs);
    // "GET /path" for every request so far, in order.
    QStringList requests() const;
    // The bytes the server handed to the connection in each transfer of a body
    // of that path that has ended, in order: an endless body counts what went
    // out until the client went away, a stalled one what went out before it
    // stalled, and a file the client broke off counts -1.
    QList<qint64> transfers(const QString& urlPath) const;
    // The Accept-Encoding header of every request of that path, in order ("-": none).
    QStringList acceptEncodings(const QString& urlPath) const;

    // The stand-in installer script, which records its start to the file named by
    // the environment variable ZEL_STAND_IN_RECORD.
    static QByteArray standInInstaller();

private:
    QTemporaryDir m_work;
    QTemporaryDir m_root;
    QProcess m_process;
    QJsonObject m_knobs;
    int m_port = 0;
    QString m_error;
};
