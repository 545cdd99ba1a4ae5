#include "common/FatalError.h"

#include "platform/ErrorBox.h"

#include <QCoreApplication>
#include <QVariant>

#include <cstdio>
#include <cstdlib>

namespace {

QString errorBoxCaption()
{
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        const QString displayName = application->property("applicationDisplayName").toString();
        if (!displayName.isEmpty())
            return displayName;
    }
    return QCoreApplication::applicationName();
}

} // namespace

void showFatalErrorAndExit(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    Platform::showErrorBox(errorBoxCaption(), text);
    std::exit(1);
}
