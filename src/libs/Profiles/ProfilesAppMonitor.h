#pragma once

// Watches which program owns the foreground window, by asking the platform
// every 250 ms, and reports each change of the program's path. An empty path
// (no window, or a process that cannot be asked) is a change like any other.
//
// Main thread only; the timer runs for the monitor's whole life.

#include "platform/desktop/ForegroundProgram.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

class ProfilesAppMonitor : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollInterval{250};

    // With the platform's foreground query.
    ProfilesAppMonitor();
    // Takes the first reading at once, without a signal.
    explicit ProfilesAppMonitor(std::unique_ptr<Desktop::ForegroundProgram> source,
                                std::chrono::milliseconds interval = kPollInterval);
    ~ProfilesAppMonitor() override;

    // The program path of the process owning the foreground window, or empty.
    QString activeApplicationPath() const;
    QString lastApplication() const { return m_lastApplication; }

signals:
    void activeApplicationChanged(QString app);

private:
    void poll();

    std::unique_ptr<Desktop::ForegroundProgram> m_source;
    QString m_lastApplication;
    QTimer m_timer;
};
