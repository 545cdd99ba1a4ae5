#pragma once

// Drives the real program's window through a flow as a user would: stages, each
// reached when its condition holds (polled every 100 ms) and then acted on once
// the window has settled, so that a picture shows the dialog open. Prints
// "Stage <name> not reached" and exits with code 1 when a stage does not come
// within a minute.
//
//   class MyFlow : public WindowFlow {
//       MyFlow(QQuickWindow* w, QString out) : WindowFlow(w, std::move(out)) {
//           stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] { click(...); });
//       }
//   };

#include "FindItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

class WindowFlow : public QObject
{
public:
    static constexpr int kPollMs = 100;
    static constexpr int kStageTimeoutMs = 60000;
    // Long enough for a dialog to finish opening before its picture.
    static constexpr int kSettleMs = 600;

    WindowFlow(QQuickWindow* window, QString outDir) : m_window(window), m_outDir(std::move(outDir))
    {
        QDir().mkpath(m_outDir);
    }

    void start() { QTimer::singleShot(kPollMs, this, [this] { poll(); }); }

    static void report(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

protected:
    void stage(const char* name, std::function<bool()> reached, std::function<void()> act)
    {
        m_stages.push_back({QString::fromLatin1(name), std::move(reached), std::move(act)});
    }

    QQuickWindow* window() const { return m_window; }
    QObject* dialog(const char* name) const { return m_window->property(name).value<QObject*>(); }
    bool visible(const char* name) const { return QQmlProperty::read(dialog(name), QStringLiteral("visible")).toBool(); }
    bool closingLocked() const { return m_window->property("closingLocked").toBool(); }
    QQuickItem* itemOf(const char* dialogName, const char* item) const
    {
        auto* content = QQmlProperty::read(dialog(dialogName), QStringLiteral("contentItem")).value<QQuickItem*>();
        QQuickItem* found = content ? findItem(content, QString::fromLatin1(item)) : nullptr;
        if (!found) {
            report(QStringLiteral("No %1 in %2").arg(QLatin1String(item), QLatin1String(dialogName)));
            QCoreApplication::exit(1);
        }
        return found;
    }
    // An item's text on one line, its line breaks as "|".
    QString text(const char* dialogName, const char* item) const
    {
        QQuickItem* found = itemOf(dialogName, item);
        return found ? found->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char('|')) : QString();
    }
    void click(const char* dialogName, const char* item) const
    {
        if (QQuickItem* button = itemOf(dialogName, item))
            QMetaObject::invokeMethod(button, "clicked");
    }
    // The firmware update dialog's progress bar.
    int progress() const
    {
        QQuickItem* bar = itemOf("firmwareUpdateDialog", "firmwareProgress");
        return bar ? bar->property("value").toInt() : 0;
    }
    // The picture of the window, where the platform can grab it; its path is printed.
    void shoot(const QString& state) const
    {
        const QString path = m_outDir + QLatin1Char('/') + state + QStringLiteral(".png");
        const QImage image = m_window->grabWindow();
        if (!image.isNull() && image.save(path))
            report(path);
    }

private:
    struct Stage
    {
        QString name;
        std::function<bool()> reached;
        std::function<void()> act;
    };

    void poll()
    {
        if (m_index >= m_stages.size())
            return;
        const Stage& current = m_stages[m_index];
        if (current.reached()) {
            ++m_index;
            m_waited = 0;
            // Settled first, so that the picture shows the dialog open.
            QTimer::singleShot(kSettleMs, this, [this, act = current.act] {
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

    QQuickWindow* m_window;
    QString m_outDir;
    std::vector<Stage> m_stages;
    size_t m_index = 0;
    int m_waited = 0;
};
