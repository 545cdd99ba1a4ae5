#pragma once

// The stages of a scripted run of the real program: each stage waits (polled)
// until its condition holds, lets the window settle, then acts. A stage that
// does not come in time ends the program with exit code 1.
//
//   class MyFlow : public FlowStages {
//       MyFlow() { stage("offer", [] { return dialogShown(); }, [] { press("Update"); }); }
//   };
//   flow.start();

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QObject>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

class FlowStages : public QObject
{
public:
    static constexpr int kPollMs = 100;
    static constexpr int kStageTimeoutMs = 60000;
    // Long enough for a dialog to finish opening before its picture.
    static constexpr int kSettleMs = 600;

    void start() { QTimer::singleShot(kPollMs, this, [this] { poll(); }); }

    static void report(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    // A picture of the window as <dir>/<state>.png, where the platform can take one; prints its path.
    static void shoot(QQuickWindow* window, const QString& dir, const QString& state)
    {
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + state + QStringLiteral(".png");
        const QImage image = window->grabWindow();
        if (!image.isNull() && image.save(path))
            report(path);
    }

protected:
    void stage(const char* name, std::function<bool()> reached, std::function<void()> act, int settleMs = kSettleMs)
    {
        m_stages.push_back({QString::fromLatin1(name), std::move(reached), std::move(act), settleMs});
    }

private:
    struct Stage
    {
        QString name;
        std::function<bool()> reached;
        std::function<void()> act;
        int settleMs;
    };

    void poll()
    {
        if (m_index >= m_stages.size())
            return;
        const Stage& current = m_stages[m_index];
        if (current.reached()) {
            ++m_index;
            m_waited = 0;
            QTimer::singleShot(current.settleMs, this, [this, act = current.act] {
                act();
                start();
            });
            return;
        }
        m_waited += kPollMs;
        if (m_waited > kStageTimeoutMs) {
            report(QStringLiteral("Stage %1 not reached").arg(current.name));
            QCoreApplication::exit(1);
            return;
        }
        start();
    }

    std::vector<Stage> m_stages;
    size_t m_index = 0;
    int m_waited = 0;
};
