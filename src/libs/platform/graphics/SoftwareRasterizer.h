#pragma once

// Whether OpenGL would be drawn by a software rasterizer (llvmpipe, softpipe,
// swrast) here, told without loading OpenGL: loading it to ask would map the
// very libraries that make it expensive. Where it would, Qt Quick's own
// software renderer draws faster, starts sooner and needs much less memory.

#include <QString>

#include <optional>

namespace Platform {

struct GraphicsFacts
{
    // The user chose a Qt Quick backend (QT_QUICK_BACKEND, QMLSCENE_DEVICE).
    bool backendChosen = false;
    // Mesa was told to render in software (LIBGL_ALWAYS_SOFTWARE).
    bool softwareForced = false;
    // A GPU node in /dev/dri that this user may open.
    bool gpuNodeUsable = false;
    // On X11: whether the server lets clients render directly (DRI3 or DRI2);
    // without either (Xvfb, VNC servers) Mesa renders on the CPU.
    std::optional<bool> x11DirectRendering;
};

// The facts of this machine and session; platformName is Qt's ("xcb", "wayland"...).
GraphicsFacts probeGraphics(const QString& platformName, const QString& devDri = QStringLiteral("/dev/dri"));

// True when OpenGL here can only be a software rasterizer and the user left
// the choice to us.
bool preferSoftwareSceneGraph(const GraphicsFacts& facts);

} // namespace Platform
