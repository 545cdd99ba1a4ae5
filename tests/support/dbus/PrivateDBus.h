#pragma once

// A private D-Bus daemon for one test: started on construction, stopped on
// destruction. Code under test connects to address(); nothing touches the
// machine's own buses.

#include <QProcess>
#include <QString>

class PrivateDBus
{
public:
    PrivateDBus();
    ~PrivateDBus();
    PrivateDBus(const PrivateDBus&) = delete;
    PrivateDBus& operator=(const PrivateDBus&) = delete;

    // Empty when the daemon could not be started; error() says why.
    QString address() const { return m_address; }
    QString error() const { return m_error; }

private:
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};
