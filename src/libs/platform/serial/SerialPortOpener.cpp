#include "platform/serial/SerialPortOpener.h"

#include <QSerialPort>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace Serial {
namespace {

LocationResolver& installedResolver()
{
    static LocationResolver resolver;
    return resolver;
}

} // namespace

QString devicePathOf(const QString& location)
{
    if (location.startsWith(QLatin1Char('/')))
        return location;
    return QStringLiteral("/dev/") + location;
}

std::unique_ptr<QSerialPort> createPort(const QString& location)
{
    const LocationResolver& resolver = installedResolver();
    return std::make_unique<QSerialPort>(resolver ? resolver(location) : devicePathOf(location));
}

bool isPseudoTerminal(const QSerialPort& port)
{
    // Unix98 pseudo-terminal slaves (/dev/pts/N) have majors 136 to 143.
    constexpr unsigned kFirstPtsMajor = 136;
    constexpr unsigned kLastPtsMajor = 143;
    struct stat status{};
    if (!port.isOpen() || ::fstat(int(port.handle()), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    const unsigned deviceMajor = major(status.st_rdev);
    return deviceMajor >= kFirstPtsMajor && deviceMajor <= kLastPtsMajor;
}

void setLocationResolver(LocationResolver resolver)
{
    installedResolver() = std::move(resolver);
}

} // namespace Serial
