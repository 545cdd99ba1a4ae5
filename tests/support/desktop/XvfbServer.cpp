#include "desktop/XvfbServer.h"

namespace TestSupport {

namespace {

constexpr int kStartTimeoutMs = 60000; // ample on a loaded machine

} // namespace

XvfbServer::XvfbServer(const QString& screen)
{
    // -displayfd: the server picks a free display and writes its number once it
    // accepts connections. -noreset: without it the server starts over whenever
    // its last client leaves, and refuses connections meanwhile.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen});
    if (!m_server.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("Xvfb: ") + m_server.errorString();
        return;
    }
    while (!m_server.canReadLine() && m_server.waitForReadyRead(kStartTimeoutMs)) {
    }
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb printed no display: ") + QString::fromUtf8(m_server.readAllStandardError());
        return;
    }
    m_display = ':' + number;
}

XvfbServer::~XvfbServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(kStartTimeoutMs))
        m_server.kill();
    m_server.waitForFinished(kStartTimeoutMs);
}

} // namespace TestSupport
