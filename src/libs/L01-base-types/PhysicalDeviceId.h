#pragma once

// The identity of a physical device: USB (0), serial (1) or virtual (2).
// Two identities are equal when they hold the same alternative and the held
// values are equal; std::hash and qHash follow that equality, so an identity
// can key a QSet, a QHash or an unordered container.

#include "L01-base-types/ComId.h"
#include "L01-base-types/UsbId.h"
#include "L01-base-types/VirtualId.h"

#include <QMetaType>
#include <QString>

#include <variant>

namespace PhysicalDeviceId {

using Any = std::variant<UsbId, ComId, VirtualId>;

// The text of the held identity.
QString toString(const Any& id);

// Registers "Version" and "PhysicalDeviceId::Any" with the meta-type system, so
// that they can be properties and travel through queued connections. Call it
// before the first signal carries an identity; calling it again is harmless.
void registerMetaTypes();

} // namespace PhysicalDeviceId

uint qHash(const PhysicalDeviceId::Any& id, uint seed = 0);
Log::Record& operator<<(Log::Record& record, const PhysicalDeviceId::Any& id);

Q_DECLARE_METATYPE(PhysicalDeviceId::Any)
