#pragma once

// Window automation with windows a test describes: each window a title and
// the texts of its pressable controls, in order. Every look-up and press is
// recorded, with the time it happened.
//
//   auto automation = std::make_shared<FakeWindowAutomation>();
//   automation->showWindow("USB DFU-1.0.2.5-120", {"Update now", "update"});
//   ... automation->pressed() == QStringList{"Update now"}

#include "platform/window/WindowAutomation.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>

class FakeWindowAutomation final : public Platform::WindowAutomation
{
public:
    FakeWindowAutomation() { m_clock.start(); }

    void showWindow(const QString& title, const QStringList& controls) { m_windows.insert(title, controls); }
    void closeWindow(const QString& title) { m_windows.remove(title); }
    // Presses fail from now on, as on a control that went away.
    void setPressesFail(bool fail) { m_pressesFail = fail; }

    std::optional<Window> findWindow(const QString& title) override
    {
        m_lookups.append(m_clock.elapsed());
        if (!m_windows.contains(title))
            return std::nullopt;
        return Window{QStringLiteral("fake"), title};
    }

    QVector<Control> pressableControls(const Window& window) override
    {
        QVector<Control> controls;
        const QStringList texts = m_windows.value(window.path);
        for (int i = 0; i < texts.size(); ++i)
            controls.append({window.service, window.path, texts.at(i), i});
        return controls;
    }

    bool press(const Control& control) override
    {
        if (m_pressesFail || !m_windows.contains(control.path))
            return false;
        m_pressed.append(control.text);
        return true;
    }

    // When each findWindow came, in ms since the fake was made.
    QList<qint64> lookups() const { return m_lookups; }
    QStringList pressed() const { return m_pressed; }

private:
    QElapsedTimer m_clock;
    QMap<QString, QStringList> m_windows;
    QList<qint64> m_lookups;
    QStringList m_pressed;
    bool m_pressesFail = false;
};
