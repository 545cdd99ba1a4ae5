#include "platform/graphics/SoftwareRasterizer.h"

#include "platform/desktop/X11Connection.h"

#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <cstdlib>
#include <unistd.h>

namespace Platform {

namespace {

bool gpuNodeUsable(const QString& devDri)
{
    const QDir dir(devDri);
    const QStringList nodes =
        dir.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::System | QDir::Files);
    for (const QString& node : nodes) {
        if (::access(QFile::encodeName(dir.filePath(node)).constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

bool serverHasExtension(const Desktop::X11Connection& x11, const char* name)
{
    xcb_connection_t* c = x11.handle();
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(c, xcb_query_extension(c, quint16(qstrlen(name)), name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

bool isSet(const char* name)
{
    const QByteArray value = qgetenv(name);
    return !value.isEmpty() && value != "0" && value.compare("false", Qt::CaseInsensitive) != 0;
}

} // namespace

GraphicsFacts probeGraphics(const QString& platformName, const QString& devDri)
{
    GraphicsFacts facts;
    facts.backendChosen = !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")
                          || !qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE");
    facts.softwareForced = isSet("LIBGL_ALWAYS_SOFTWARE");
    facts.gpuNodeUsable = gpuNodeUsable(devDri);
    if (platformName == QLatin1String("xcb")) {
        Desktop::X11Connection x11;
        if (x11.open().isEmpty())
            facts.x11DirectRendering = serverHasExtension(x11, "DRI3") || serverHasExtension(x11, "DRI2");
    }
    return facts;
}

bool preferSoftwareSceneGraph(const GraphicsFacts& facts)
{
    if (facts.backendChosen)
        return false;
    return facts.softwareForced || !facts.gpuNodeUsable || facts.x11DirectRendering == false;
}

} // namespace Platform
