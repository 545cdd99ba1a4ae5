#pragma once

// The key of the firmware catalogue: a model's code name and a bootloader type,
// ordered by the code name first.

#include <QString>

#include <tuple>

struct FwKey
{
    QString device;
    QString bootloaderType;

    bool operator<(const FwKey& other) const
    {
        return std::tie(device, bootloaderType) < std::tie(other.device, other.bootloaderType);
    }
    bool operator==(const FwKey& other) const
    {
        return device == other.device && bootloaderType == other.bootloaderType;
    }
};
