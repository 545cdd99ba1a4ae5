#include "UpdateModule/BoundedReply.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

BoundedReply::BoundedReply(QNetworkReply* reply, qint64 maxBytes, std::chrono::milliseconds stallTimeout)
    : QObject(reply)
    , m_reply(reply)
    , m_maxBytes(std::max<qint64>(maxBytes, 0))
    , m_stallTimeout(stallTimeout)
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(stallTimeout);
    connect(&m_stall, &QTimer::timeout, this, [this] {
        fail(Outcome::Stalled, QStringLiteral("the server sent nothing for %1 ms").arg(m_stallTimeout.count()));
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
    // program may be busy starting for a while): the period starts then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_outcome == Outcome::Running && !m_stall.isActive())
                m_stall.start();
        },
        Qt::QueuedConnection);
}

void BoundedReply::onMetaData()
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.start();
    bool ok = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && announced > m_maxBytes)
        fail(Outcome::TooLarge, QStringLiteral("the server announced %1 bytes, more than the %2 allowed")
                                    .arg(announced)
                                    .arg(m_maxBytes));
}

void BoundedReply::onReadyRead()
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.start();
    // One byte more than allowed is enough to know the body is too large.
    const qint64 room = m_maxBytes - m_body.size() + 1;
    m_body.append(m_reply->read(std::min(room, m_reply->bytesAvailable())));
    if (m_body.size() > m_maxBytes)
        fail(Outcome::TooLarge, QStringLiteral("the body is larger than the %1 bytes allowed").arg(m_maxBytes));
}

void BoundedReply::onFinished()
{
    m_stall.stop();
    if (m_outcome != Outcome::Running)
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
    m_outcome = Outcome::Finished;
    emit finished();
}

void BoundedReply::fail(Outcome outcome, const QString& why)
{
    if (m_outcome != Outcome::Running)
        return;
    m_stall.stop();
    m_outcome = outcome;
    m_failure = why;
    m_body.clear();
    m_body.squeeze();
    // Aborting finishes the reply at once; onFinished() then sees the outcome set.
    if (m_reply->isRunning())
        m_reply->abort();
    emit finished();
}
