#pragma once

// The desktop of the typing tests: a window manager on the test's private X
// server and a focused text field of the test's own that typed text lands in.
// Header only: the tests that use it link Qt Widgets, the support library does not.
//
//   TypingDesktop desktop;
//   if (const QString why = desktop.start(); !why.isEmpty()) QSKIP(qPrintable(why));
//   typer.typeText(U"a");
//   QTRY_COMPARE(desktop.text(), QString("a"));

#include "desktop/XTestInput.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

class TypingDesktop
{
public:
    ~TypingDesktop()
    {
        m_field.reset();
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            if (!m_windowManager.waitForFinished(5000))
                m_windowManager.kill();
        }
    }

    // Empty when the desktop is ready, else why not (the test then skips).
    QString start()
    {
        if (const QString error = m_input.openOnPrivateXvfb(); !error.isEmpty())
            return error;
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return QStringLiteral("No window manager (openbox) installed");
        m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
        if (!QTest::qWaitFor([this] { return m_input.windowManagerRunning(); }, 10000))
            return QStringLiteral("openbox did not start");

        m_field = std::make_unique<QPlainTextEdit>();
        m_field->resize(400, 200);
        m_field->show();
        m_field->activateWindow();
        if (!QTest::qWaitForWindowActive(m_field.get(), 5000))
            return QStringLiteral("the text field did not get the focus");
        m_field->setFocus();
        return {};
    }

    QString text() const { return m_field->toPlainText(); }
    void clear() { m_field->clear(); }
    XTestInput& input() { return m_input; }

    // Switches the server's keyboard layout (setxkbmap) and lets the field see the change.
    bool setLayout(const QString& layout)
    {
        const int status = QProcess::execute(QStringLiteral("setxkbmap"), {layout});
        QTest::qWait(200);
        return status == 0;
    }

private:
    XTestInput m_input;
    QProcess m_windowManager;
    std::unique_ptr<QPlainTextEdit> m_field;
};
