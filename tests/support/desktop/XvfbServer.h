#pragma once

// A virtual X server of the test's own, on the first free display.

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace TestSupport {

class XvfbServer
{
public:
    // screen: "<width>x<height>x<depth>"
    explicit XvfbServer(const QString& screen = QStringLiteral("320x240x24"));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb could not be started; the error says why.
    bool isRunning() const { return !m_display.isEmpty(); }
    QString error() const { return m_error; }
    // ":<number>"
    QByteArray display() const { return m_display; }

private:
    QProcess m_server;
    QByteArray m_display;
    QString m_error;
};

} // namespace TestSupport
