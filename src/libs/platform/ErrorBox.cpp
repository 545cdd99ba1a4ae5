#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <unistd.h>

namespace Platform {

namespace {

QApplication* widgetApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace

ProcessEnvironment currentProcessEnvironment()
{
    ProcessEnvironment environment;
    environment.hasTerminal = isatty(STDIN_FILENO) || isatty(STDOUT_FILENO) || isatty(STDERR_FILENO);
    if (QApplication* application = widgetApplication()) {
        environment.hasWidgetApplication = true;
        environment.onApplicationThread = QThread::currentThread() == application->thread();
        environment.platformName = QGuiApplication::platformName();
    }
    environment.hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return environment;
}

bool isWindowed(const ProcessEnvironment& environment)
{
    if (environment.hasTerminal || !environment.hasWidgetApplication || !environment.onApplicationThread)
        return false;
    if (environment.platformName == QLatin1String("offscreen") || environment.platformName == QLatin1String("minimal"))
        return false;
    return environment.hasDisplay;
}

bool isWindowedProcess()
{
    return isWindowed(currentProcessEnvironment());
}

void showErrorBox(const QString& caption, const QString& text)
{
    if (!isWindowedProcess())
        return;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

} // namespace Platform
