#include "platform/theme/LinuxColorSchemeSource.h"

#include "kits/log/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

LOG_MODULE("ColorScheme");

namespace Platform {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

// Below this brightness (0..255) a window background counts as dark.
constexpr double kDarkBackgroundBrightness = 128.0;

// The session bus only when the session has one: without an address libdbus
// would try to launch a bus of its own.
std::optional<QDBusConnection> sessionBusIfAny()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool hasBus = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")));
    if (!hasBus)
        return std::nullopt;
    return QDBusConnection::sessionBus();
}

// The value of key in [section] of an ini-style file, or nothing. Desktop files
// are not all valid for QSettings (KDE's "[$e]" markers, unescaped commas), so
// they are read line by line.
std::optional<QString> iniValue(const QString& path, const QString& section, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    bool inSection = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == header;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

bool isTrueText(const QString& text)
{
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

// "r,g,b" as KDE writes colours; nothing for anything else.
std::optional<double> brightnessOf(const QString& rgb)
{
    const QStringList parts = rgb.split(QLatin1Char(','));
    if (parts.size() < 3)
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || channels[i] < 0 || channels[i] > 255)
            return std::nullopt;
    }
    return 0.299 * channels[0] + 0.587 * channels[1] + 0.114 * channels[2];
}

const char* nameOf(ColorScheme scheme)
{
    switch (scheme) {
    case ColorScheme::Light:
        return "light";
    case ColorScheme::Dark:
        return "dark";
    case ColorScheme::NoPreference:
        break;
    }
    return "no preference";
}

} // namespace

std::unique_ptr<ColorSchemeSource> createColorSchemeSource()
{
    return std::make_unique<LinuxColorSchemeSource>();
}

LinuxColorSchemeSource::LinuxColorSchemeSource()
    : LinuxColorSchemeSource(sessionBusIfAny(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
}

LinuxColorSchemeSource::LinuxColorSchemeSource(std::optional<QDBusConnection> bus, QString configHome,
                                               std::chrono::milliseconds portalTimeout)
    : m_bus(std::move(bus)), m_configHome(std::move(configHome)), m_portalTimeout(portalTimeout)
{
}

ColorScheme LinuxColorSchemeSource::colorScheme() const
{
    const struct
    {
        const char* place;
        ColorScheme scheme;
    } answers[] = {
        {"the desktop portal", fromPortal()},
        {"GTK 4 settings", fromGtkSettings(m_configHome + QStringLiteral("/gtk-4.0/settings.ini"))},
        {"GTK 3 settings", fromGtkSettings(m_configHome + QStringLiteral("/gtk-3.0/settings.ini"))},
        {"KDE settings", fromKdeGlobals(m_configHome + QStringLiteral("/kdeglobals"))},
    };
    for (const auto& answer : answers) {
        if (answer.scheme != ColorScheme::NoPreference) {
            LOG_DEBUG << "Colour scheme from " << answer.place << ": " << nameOf(answer.scheme);
            return answer.scheme;
        }
    }
    LOG_DEBUG << "No colour scheme preference found";
    return ColorScheme::NoPreference;
}

ColorScheme LinuxColorSchemeSource::fromPortal() const
{
    if (!m_bus || !m_bus->isConnected() || !m_bus->interface())
        return ColorScheme::NoPreference;
    if (!m_bus->interface()->isServiceRegistered(kPortalService).value())
        return ColorScheme::NoPreference;

    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInterface,
                                                       QStringLiteral("Read"));
    call << kAppearanceNamespace << kColorSchemeKey;
    const QDBusMessage reply = m_bus->call(call, QDBus::Block, int(m_portalTimeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        LOG_DEBUG << "The desktop portal gave no colour scheme: " << reply.errorMessage();
        return ColorScheme::NoPreference;
    }
    // Read wraps the setting's variant in a second one; newer portals' ReadOne
    // does not. Both shapes are unwrapped to the number.
    QVariant value = reply.arguments().constFirst();
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok)
        return ColorScheme::NoPreference;
    switch (scheme) {
    case 1:
        return ColorScheme::Dark;
    case 2:
        return ColorScheme::Light;
    default:
        return ColorScheme::NoPreference;
    }
}

ColorScheme LinuxColorSchemeSource::fromGtkSettings(const QString& path) const
{
    const QString section = QStringLiteral("Settings");
    const QString preferDarkKey = QStringLiteral("gtk-application-prefer-dark-theme");
    const std::optional<QString> preferDark = iniValue(path, section, preferDarkKey);
    if (preferDark && isTrueText(*preferDark))
        return ColorScheme::Dark;
    const std::optional<QString> themeName = iniValue(path, section, QStringLiteral("gtk-theme-name"));
    if (themeName) {
        const QString name = themeName->toLower();
        if (name.endsWith(QLatin1String("-dark")) || name.endsWith(QLatin1String(":dark")))
            return ColorScheme::Dark;
    }
    return preferDark || themeName ? ColorScheme::Light : ColorScheme::NoPreference;
}

ColorScheme LinuxColorSchemeSource::fromKdeGlobals(const QString& path) const
{
    const std::optional<QString> schemeName = iniValue(path, QStringLiteral("General"), QStringLiteral("ColorScheme"));
    if (schemeName && schemeName->contains(QLatin1String("dark"), Qt::CaseInsensitive))
        return ColorScheme::Dark;
    const std::optional<QString> background =
        iniValue(path, QStringLiteral("Colors:Window"), QStringLiteral("BackgroundNormal"));
    if (background) {
        if (const std::optional<double> brightness = brightnessOf(*background))
            return *brightness < kDarkBackgroundBrightness ? ColorScheme::Dark : ColorScheme::Light;
    }
    return schemeName ? ColorScheme::Light : ColorScheme::NoPreference;
}

} // namespace Platform
