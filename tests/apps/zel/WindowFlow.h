#pragma once

// Drives the real program's window through a flow as a user would (the stages
// of FlowStages), with what such a flow asks of the window: its dialogs, their
// items and texts, a click, the firmware progress and a picture.
//
//   class MyFlow : public WindowFlow {
//       MyFlow(QQuickWindow* w, QString out) : WindowFlow(w, std::move(out)) {
//           stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] { click(...); });
//       }
//   };

#include "FindItem.h"
#include "FlowStages.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

class WindowFlow : public FlowStages
{
public:
    WindowFlow(QQuickWindow* window, QString outDir) : m_window(window), m_outDir(std::move(outDir))
    {
        QDir().mkpath(m_outDir);
    }

protected:
    QQuickWindow* window() const { return m_window; }
    QString outDir() const { return m_outDir; }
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
    void shoot(const QString& state) const { FlowStages::shoot(m_window, m_outDir, state); }

private:
    QQuickWindow* m_window;
    QString m_outDir;
};
