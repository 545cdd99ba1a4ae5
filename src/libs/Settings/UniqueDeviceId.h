#pragma once

#include <QtGlobal>

// The unsigned 32-bit identity under which a device's settings are stored. In
// the settings files it is always written as unsigned decimal text.
using UniqueDeviceId = quint32;
