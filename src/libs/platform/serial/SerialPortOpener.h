#pragma once

// The seam through which transports get their serial-port object. Production
// opens the port's system location with Qt's serial-port class; tests install a
// resolver that points a location at one end of a pseudo-terminal pair, so the
// real serial-port code runs against a peer the test controls.

#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace Serial {

// Maps a port's system location to the device file to open.
using LocationResolver = std::function<QString(const QString& location)>;

// The device file of a location: a full path is taken as it is, a bare port name
// ("ttyACM0") lives under /dev.
QString devicePathOf(const QString& location);

// A serial-port object, not yet open, for the device file of location.
std::unique_ptr<QSerialPort> createPort(const QString& location);

// Whether an open port is a pseudo-terminal, which has no modem lines.
bool isPseudoTerminal(const QSerialPort& port);

// Replaces the mapping from locations to device files; an empty resolver
// restores devicePathOf. Tests only; call on the main thread.
void setLocationResolver(LocationResolver resolver);

} // namespace Serial
