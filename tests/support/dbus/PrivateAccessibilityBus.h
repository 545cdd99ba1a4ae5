#pragma once

// A private desktop session's accessibility bus for one test: a private
// session bus (PrivateDBus) made the process's session bus through
// DBUS_SESSION_BUS_ADDRESS, and on it the system's own "org.a11y.Bus"
// (at-spi-bus-launcher, started on demand), which runs the accessibility bus
// and its registry. Programs the test starts inherit the session. On
// destruction every process of it is stopped by its process id, and the
// environment is put back.
//
//   PrivateAccessibilityBus a11y;
//   if (!a11y.error().isEmpty()) QSKIP(qPrintable(a11y.error()));

#include "ScopedEnvironment.h"
#include "dbus/PrivateDBus.h"

#include <QList>
#include <QString>

#include <memory>

class PrivateAccessibilityBus
{
public:
    PrivateAccessibilityBus();
    ~PrivateAccessibilityBus();
    PrivateAccessibilityBus(const PrivateAccessibilityBus&) = delete;
    PrivateAccessibilityBus& operator=(const PrivateAccessibilityBus&) = delete;

    // Empty once the accessibility bus answers; else why it does not.
    QString error() const { return m_error; }
    QString address() const { return m_address; }

private:
    // Records the process that owns name on the bus at address.
    void recordOwner(const QString& address, const QString& name);

    TestSupport::ScopedEnvironment m_environment;
    std::unique_ptr<PrivateDBus> m_session;
    QString m_address;
    QString m_error;
    QList<qint64> m_processes; // started for the session, in start order
};
