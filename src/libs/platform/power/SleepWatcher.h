#pragma once

// The system's suspend and resume notifications: logind's PrepareForSleep(bool)
// signal on the system D-Bus, true just before the machine suspends and false
// once it has resumed. Without a reachable bus (containers, minimal systems) the
// watcher stays inert and says so in one log line; nothing else depends on it.

#include <QObject>
#include <QString>

namespace Power {

class SleepWatcher final : public QObject
{
    Q_OBJECT

public:
    // busAddress empty: the system bus; otherwise the D-Bus address to listen on
    // (a private bus in tests).
    explicit SleepWatcher(const QString& busAddress = {}, QObject* parent = nullptr);
    ~SleepWatcher() override;

    // True when the watcher listens for the signal.
    bool isActive() const { return m_active; }

signals:
    void prepareForSleep(bool sleeping);

private slots:
    void onPrepareForSleep(bool sleeping);

private:
    QString m_connectionName;
    bool m_ownConnection = false;
    bool m_active = false;
};

} // namespace Power
