#pragma once

// Stored settings for tests that only record what the framework tells them.

#include "Settings/IFeatureSettings.h"

class FakeFeatureSettings : public IFeatureSettings
{
public:
    void setProfilesCount(int count) override
    {
        profilesCount = count;
        ++setProfilesCountCalls;
    }
    bool isArray() const override { return profilesCount > 1; }

    int profilesCount = 1;
    int setProfilesCountCalls = 0;
};
