#pragma once

// One request of the update module held to two limits, so that no server can
// hold the module or fill the memory:
// - the body may hold maxBytes and no more: a length announced above that, or
//   the first byte beyond it, ends the request;
// - the server may fall silent for at most stallTimeout: from when the request
//   leaves on, every arrival of data starts the period again.
// Either ends the request as a failure whose text says which limit was hit.
// The body is taken from the reply as it arrives, so the reply buffers no more
// than one read.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QNetworkReply;

class BoundedReply : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Running,
        Finished,     // the whole body arrived
        NetworkError, // a network or HTTP error, or an abort by the module
        Stalled,      // nothing arrived for stallTimeout
        TooLarge,     // more than maxBytes announced or sent
    };

    // Watches the reply and lives as its child; a negative maxBytes allows none.
    BoundedReply(QNetworkReply* reply, qint64 maxBytes, std::chrono::milliseconds stallTimeout);

    QNetworkReply* reply() const { return m_reply; }
    Outcome outcome() const { return m_outcome; }
    bool succeeded() const { return m_outcome == Outcome::Finished; }
    // Why the request failed, for log records; empty unless it did.
    QString failure() const { return m_failure; }
    // The body so far; all of it once the request succeeded.
    const QByteArray& body() const { return m_body; }

signals:
    // Once, when the request has ended in any way.
    void finished();

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void fail(Outcome outcome, const QString& why);

    QNetworkReply* m_reply;
    qint64 m_maxBytes;
    std::chrono::milliseconds m_stallTimeout;
    QTimer m_stall;
    QByteArray m_body;
    Outcome m_outcome = Outcome::Running;
    QString m_failure;
};
