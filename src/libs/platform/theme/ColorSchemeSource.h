#pragma once

// The desktop's preference for light or dark applications, read on demand.
//
// Nothing is cached and no change is watched: the interface asks when it needs
// the answer, and the user may change the desktop setting at any time.

#include <memory>

namespace Platform {

enum class ColorScheme {
    NoPreference, // nothing could be read, or the desktop states no preference
    Light,
    Dark,
};

class ColorSchemeSource
{
public:
    virtual ~ColorSchemeSource() = default;
    virtual ColorScheme colorScheme() const = 0;
};

// The source of this system: on Linux the desktop portal, then the GTK and KDE
// settings files.
std::unique_ptr<ColorSchemeSource> createColorSchemeSource();

} // namespace Platform
