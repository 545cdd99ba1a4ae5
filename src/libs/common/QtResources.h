#pragma once

#include <QByteArray>

namespace QtResources {

// Registers the binary resource pack at utf8Path (relative to the executable's
// folder unless absolute) under the resource root, once per path text. Returns
// true when it registered the pack now, false when it was registered before.
// A pack that cannot be registered ends the process through
// showFatalErrorAndExit("Failed to load " + absolute path). Main thread only.
bool loadRCC(const QByteArray& utf8Path);

} // namespace QtResources
