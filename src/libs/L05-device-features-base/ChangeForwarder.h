#pragma once

// Connects a signal found by its name on any object to a function, for the
// feature signals whose classes this layer does not know. Destroying the
// forwarder cuts the connection.

#include <QObject>

#include <functional>

class ChangeForwarder final : public QObject
{
    Q_OBJECT
public:
    // Connects the first signal of sender named signalName (any arguments).
    // isConnected() is false when sender has no such signal.
    ChangeForwarder(QObject* sender, const char* signalName, std::function<void()> onSignal,
                    QObject* parent = nullptr);

    bool isConnected() const { return static_cast<bool>(m_connection); }

private slots:
    void fire();

private:
    std::function<void()> m_onSignal;
    QMetaObject::Connection m_connection;
};
