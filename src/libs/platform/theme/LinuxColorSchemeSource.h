#pragma once

// The desktop's light or dark preference on Linux, from the first place that
// states one:
//   1. the desktop portal's "color-scheme" of "org.freedesktop.appearance" on the
//      session bus (GNOME, KDE and most others publish it there): 1 dark, 2 light;
//   2. GTK 4, then GTK 3 "settings.ini": gtk-application-prefer-dark-theme, or a
//      theme name with a dark variant ("Adwaita-dark", "Adwaita:dark");
//   3. KDE "kdeglobals": a colour scheme whose name says dark, else the window
//      background's brightness.
// Nothing stated anywhere gives NoPreference.
//
// The portal is only asked while it runs: asking would otherwise start it, and a
// starting portal can keep the caller waiting for seconds.

#include "platform/theme/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>

namespace Platform {

class LinuxColorSchemeSource final : public ColorSchemeSource
{
public:
    // The reply of a running portal comes in microseconds; a portal that hangs
    // must not freeze the interface.
    static constexpr std::chrono::milliseconds kPortalTimeout{250};

    // The session bus (when the session has one) and the user's configuration folder.
    LinuxColorSchemeSource();
    // bus: where the portal is looked for; configHome: the folder holding
    // "gtk-4.0", "gtk-3.0" and "kdeglobals".
    LinuxColorSchemeSource(std::optional<QDBusConnection> bus, QString configHome,
                           std::chrono::milliseconds portalTimeout = kPortalTimeout);

    ColorScheme colorScheme() const override;

private:
    ColorScheme fromPortal() const;
    ColorScheme fromGtkSettings(const QString& path) const;
    ColorScheme fromKdeGlobals(const QString& path) const;

    std::optional<QDBusConnection> m_bus;
    QString m_configHome;
    std::chrono::milliseconds m_portalTimeout;
};

} // namespace Platform
