#pragma once

// Watches which program owns the foreground window and reports each change of
// the program's path. An empty path (no window, or a process that cannot be
// asked) is a change like any other. Where the platform announces changes of
// the foreground window, the path is read on each announcement and nothing
// runs in between; elsewhere it is asked for every 250 ms, for the monitor's
// whole life.
//
// Main thread only.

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
    // interval: the poll's, where changes are not announced.
    explicit ProfilesAppMonitor(std::unique_ptr<Desktop::ForegroundProgram> source,
                                std::chrono::milliseconds interval = kPollInterval);
    ~ProfilesAppMonitor() override;

    // The program path of the process owning the foreground window, or empty.
    QString activeApplicationPath() const;
    QString lastApplication() const { return m_lastApplication; }
    // Whether the path is read on a timer rather than on announcements.
    bool isPolling() const { return m_timer.isActive(); }

signals:
    void activeApplicationChanged(QString app);

private:
    void poll();

    std::unique_ptr<Desktop::ForegroundProgram> m_source;
    QString m_lastApplication;
    QTimer m_timer;
};
