#include "UpdateModule/BoundedReply.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {

// One read from the reply at a time: what Qt buffers anyway.
constexpr qint64 kChunk = 64 * 1024;

} // namespace

BoundedReply::BoundedReply(QNetworkReply* reply, const Limits& limits, QIODevice* sink)
    : QObject(reply)
    , m_reply(reply)
    , m_limits{std::max<qint64>(limits.maxBytes, 0), limits.stallTimeout, limits.deadline}
    , m_sink(sink)
{
    // Without a bound Qt takes in the whole body as fast as the network gives
    // it, whether or not anybody reads it.
    reply->setReadBufferSize(kReadBuffer);
    m_stall.setSingleShot(true);
    m_stall.setInterval(m_limits.stallTimeout);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        fail(Outcome::Stalled, QStringLiteral("the server sent nothing for %1 ms").arg(m_limits.stallTimeout.count()));
    });
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(m_limits.deadline);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(Outcome::TimedOut, QStringLiteral("the transfer took longer than its %1 s")
                                    .arg(std::chrono::duration_cast<std::chrono::seconds>(m_limits.deadline).count()));
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::onMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::onReadyRead);
    // Progress also counts what arrives before the body (headers, redirects).
    connect(reply, &QNetworkReply::downloadProgress, &m_stall, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
    if (reply->isFinished()) {
        QMetaObject::invokeMethod(this, &BoundedReply::onFinished, Qt::QueuedConnection);
        return;
    }
    // The request leaves only once this thread's event loop runs again (the
    // program may be busy starting for a while): the periods start then.
    QMetaObject::invokeMethod(this, &BoundedReply::start, Qt::QueuedConnection);
}

void BoundedReply::start()
{
    if (m_outcome != Outcome::Running)
        return;
    if (!m_stall.isActive())
        m_stall.start();
    m_deadline.start();
}

void BoundedReply::onMetaData()
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.start();
    if (refuseStatus())
        return;
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        fail(Outcome::Encoded, QStringLiteral("the server sent the body encoded (%1), though asked for it as it is")
                                   .arg(QString::fromLatin1(encoding.left(32))));
        return;
    }
    bool ok = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && announced > m_limits.maxBytes)
        fail(Outcome::TooLarge, QStringLiteral("the server announced %1 bytes, more than the %2 allowed")
                                    .arg(announced)
                                    .arg(m_limits.maxBytes));
}

void BoundedReply::onReadyRead()
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.start();
    while (m_outcome == Outcome::Running && m_reply->bytesAvailable() > 0) {
        // One byte more than allowed is enough to know the body is too large.
        const qint64 room = m_limits.maxBytes - m_received + 1;
        const QByteArray chunk = m_reply->read(std::min({room, m_reply->bytesAvailable(), kChunk}));
        if (chunk.isEmpty())
            return;
        m_received += chunk.size();
        if (m_received > m_limits.maxBytes) {
            fail(Outcome::TooLarge, QStringLiteral("the body is larger than the %1 bytes allowed").arg(m_limits.maxBytes));
            return;
        }
        m_hash.addData(chunk);
        if (!m_sink) {
            m_body.append(chunk);
        } else if (m_sink->write(chunk) != chunk.size()) {
            fail(Outcome::NotStored, QStringLiteral("the body could not be stored: %1").arg(m_sink->errorString()));
            return;
        }
    }
}

void BoundedReply::onFinished()
{
    m_stall.stop();
    m_deadline.stop();
    if (m_outcome != Outcome::Running || refuseStatus())
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        m_outcome = Outcome::NetworkError;
        m_failure = m_reply->errorString();
        emit finished();
        return;
    }
    onReadyRead(); // what arrived with the end
    if (m_outcome != Outcome::Running)
        return;
    m_digest = QString::fromLatin1(m_hash.result().toHex());
    m_outcome = Outcome::Finished;
    emit finished();
}

bool BoundedReply::refuseStatus()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    if (code >= 200 && code <= 299)
        return false;
    // Only the number: the reason phrase is the server's text.
    fail(Outcome::HttpStatus, QStringLiteral("the server answered with HTTP status %1").arg(code));
    return true;
}

void BoundedReply::fail(Outcome outcome, const QString& why)
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.stop();
    m_deadline.stop();
    m_outcome = outcome;
    m_failure = why;
    m_body.clear();
    m_body.squeeze();
    // Aborting finishes the reply at once; onFinished() then sees the outcome set.
    if (m_reply->isRunning())
        m_reply->abort();
    emit finished();
}
