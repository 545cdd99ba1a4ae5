#include "platform/serial/SerialPortOpener.h"

#include <QSerialPort>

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

void setLocationResolver(LocationResolver resolver)
{
    installedResolver() = std::move(resolver);
}

} // namespace Serial
