#pragma once

// The device models the simulation knows, by the catalogue's code name. A model
// added here takes part in every schedule drawn from then on.

#include "simulation/SimDevice.h"

#include <QStringList>

#include <memory>

namespace Sim {

QStringList modelNames();
// Null for a name the table does not have.
std::unique_ptr<SimDevice> makeModel(const QString& name);

} // namespace Sim
