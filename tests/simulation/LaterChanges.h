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

// Steps a model offers that joined the draw after the later changes: a stream
// of their own again, woven in the same way (Schedule.cpp), so that the later
// changes each seed drew stay as they were too.
class NewerChanges
{
public:
    virtual ~NewerChanges() = default;
    // A change made in the program, in the model's own numbering of its changes.
    virtual Draw drawNewerUserChange(Random& random) const = 0;
    // A change made on the device; op -1 where it offers none.
    virtual Draw drawNewerDeviceChange(Random&) const { return {}; }
    // Whether the device is unplugged and plugged back in this stream.
    virtual bool leavesInNewerStream() const { return false; }
    // Whether the desktop's pointer moving is a step that concerns it.
    virtual bool followsPointer() const { return false; }
};

// Changes a model offers that joined after the newer steps: the mice's button
// actions, a macro recorded while the device writes nothing, a key's text
// action, and music played to a keyboard with Audio Sync. A stream of their
// own again, woven as the later changes are.
class FurtherChanges
{
public:
    virtual ~FurtherChanges() = default;
    // A change made in the program, in the model's own numbering of its changes.
    virtual Draw drawFurtherUserChange(Random& random) const = 0;
    // A change made on the device; op -1 where it offers none.
    virtual Draw drawFurtherDeviceChange(Random&) const { return {}; }
};

// Changes that joined after the further ones: the gaming-brand mouse's battery
// warning levels. A stream of their own again, woven as the later changes are.
class LatestChanges
{
public:
    virtual ~LatestChanges() = default;
    // A change made in the program, in the model's own numbering of its changes.
    virtual Draw drawLatestUserChange(Random& random) const = 0;
    // A change made on the device; op -1 where it offers none.
    virtual Draw drawLatestDeviceChange(Random&) const { return {}; }
};

} // namespace Sim
