#pragma once

// The device models the simulation knows, by the catalogue's code name. A model
// added to the draw takes part in every schedule drawn from then on; one drawn
// only when asked for by name leaves the seeds' schedules as they were.

#include "simulation/SimDevice.h"

#include <QStringList>

#include <memory>

namespace Sim {

// The models of the default draw.
QStringList modelNames();
// The models drawn only when asked for by name (--models).
QStringList askedModelNames();
// The models that joined the draw later: a schedule drawn over all models takes
// each through a stream of its own (LaterChanges.h); --models may name them.
QStringList laterModelNames();
// The models that joined after those, through a stream of their own again (NewerChanges).
QStringList newerModelNames();
// Whether a model may take part in a schedule beside these: the program takes a
// mouse on its cable and a receiver of that mouse for one mouse, which the
// simulation's emulators are not.
bool drawnBeside(const QString& name, const QStringList& others);
// Null for a name the table does not have.
std::unique_ptr<SimDevice> makeModel(const QString& name);

} // namespace Sim
