#pragma once

// One request of the update module held to limits, so that no server can hold
// the module or fill the memory or the disk:
// - the body may hold maxBytes and no more: a length announced above that, or
//   the first byte beyond it, ends the request;
// - the answer is the server's own: a status outside 2xx (a redirect, which the
//   module does not follow, or an error page) ends the request as soon as its
//   headers arrive, so no such body is taken for the file;
// - the body comes as the server holds it: a reply whose body is encoded
//   (gzip and the like) ends the request, since every limit counts the bytes
//   on the wire and an inflated body could be any size;
// - the server may fall silent for at most stallTimeout: from when the request
//   leaves on, every arrival of data starts the period again;
// - the whole transfer may take at most deadline from when the request leaves,
//   however steadily the data trickles in.
// Any of these ends the request as a failure whose text says which limit was hit.
//
// The body is taken from the reply as it arrives, and the reply buffers no more
// than kReadBuffer: it goes into memory (body()), or, given a sink, straight
// into that device, which then holds it. Its SHA-256 digest is taken on the way.

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QIODevice;
class QNetworkReply;

class BoundedReply : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Finished,     // the whole body arrived
        NetworkError, // a network or TLS error, or an abort by the module
        HttpStatus,   // the server answered with a status outside 2xx
        Stalled,      // nothing arrived for stallTimeout
        TimedOut,     // the transfer outlasted its deadline
        TooLarge,     // more than maxBytes announced or sent
        Encoded,      // the body came encoded
        NotStored,    // the sink took less than it was given
    };

    struct Limits
    {
        qint64 maxBytes = 0; // a negative value allows none
        std::chrono::milliseconds stallTimeout{0};
        std::chrono::milliseconds deadline{0};
    };

    // What Qt may hold of the body before the module has taken it.
    static constexpr qint64 kReadBuffer = 256 * 1024;

    // Watches the reply and lives as its child. A sink, when given, must be
    // open for writing and outlive the request.
    BoundedReply(QNetworkReply* reply, const Limits& limits, QIODevice* sink = nullptr);

    QNetworkReply* reply() const { return m_reply; }
    Outcome outcome() const { return m_outcome; }
    bool succeeded() const { return m_outcome == Outcome::Finished; }
    // Why the request failed, for log records; empty unless it did.
    QString failure() const { return m_failure; }
    // The body so far, without a sink; all of it once the request succeeded.
    const QByteArray& body() const { return m_body; }
    // The bytes of the body taken so far.
    qint64 received() const { return m_received; }
    // SHA-256 of the whole body in lower-case hexadecimal, once the request succeeded.
    QString digest() const { return m_digest; }

signals:
    // Once, when the request has ended in any way.
    void finished();

private:
    void start();
    void onMetaData();
    void onReadyRead();
    void onFinished();
    // Fails the request when the server's status is known and outside 2xx.
    bool refuseStatus();
    void fail(Outcome outcome, const QString& why);

    QNetworkReply* m_reply;
    const Limits m_limits;
    QIODevice* m_sink;
    QTimer m_stall;
    QTimer m_deadline;
    QByteArray m_body;
    qint64 m_received = 0;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QString m_digest;
    Outcome m_outcome = Outcome::Running;
    QString m_failure;
};
