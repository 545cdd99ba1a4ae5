#pragma once

// The firmware catalogue: the newest release known for each (model, bootloader
// type), ordered by key. Entries only appear or move to higher versions.

#include "UpdateModule/FwKey.h"
#include "UpdateModule/FwRelease.h"

#include <map>

using FwCatalogue = std::map<FwKey, FwRelease>;
