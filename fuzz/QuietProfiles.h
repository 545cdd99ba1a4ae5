#pragma once

// A profiles controller for the harnesses: no foreground program is watched.

#include "Profiles/ProfilesAppMonitor.h"
#include "Profiles/ProfilesController.h"
#include "platform/desktop/ForegroundProgram.h"

#include <memory>

namespace Fuzz {

inline std::unique_ptr<ProfilesController> makeProfilesController()
{
    class NoForegroundProgram final : public Desktop::ForegroundProgram
    {
    public:
        QString activeProgramPath() override { return QString(); }
    };
    return std::make_unique<ProfilesController>(
        std::make_unique<ProfilesAppMonitor>(std::make_unique<NoForegroundProgram>()));
}

} // namespace Fuzz
