#pragma once

// Changes a model offers that joined the draw after CI's seeds were chosen.
// They come from a stream of their own (Schedule.cpp) and are woven in only
// before steps that wait for the program to settle anyway, so that each seed
// keeps the steps it drew before and what they find.

#include "simulation/SimDevice.h"

namespace Sim {

class LaterChanges
{
public:
    virtual ~LaterChanges() = default;
    // A change made in the program, in the model's own numbering of its changes.
    virtual Draw drawLaterUserChange(Random& random) const = 0;
    // A change made on the device; op -1 where it offers none.
    virtual Draw drawLaterDeviceChange(Random&) const { return {}; }
};

} // namespace Sim
