#pragma once

// SIGTERM and SIGINT as a Qt signal, so that a termination request ends the
// event loop normally and the program shuts down in order.
//
// The signal handler only writes the signal number into a socket pair; a
// socket notifier reads it on the thread that built the object. One object at
// a time; the previous handlers are back when it is destroyed.

#include <QObject>

class QSocketNotifier;

namespace Platform {

class TerminationSignals final : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the handlers could not be installed (then the defaults stay).
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

// "SIGTERM", "SIGINT", or the number.
QString signalName(int signalNumber);

} // namespace Platform
