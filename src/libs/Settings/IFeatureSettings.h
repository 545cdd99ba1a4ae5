#pragma once

// The face of a feature's stored settings that the feature framework sees: it
// tells the settings how many hardware profiles the device has.
class IFeatureSettings
{
public:
    virtual ~IFeatureSettings() = default;

    // With a count of 2 or more the settings hold one value per hardware profile,
    // otherwise one value for the whole device. Every call starts afresh: the
    // values go back to their defaults and the settings must be set up again.
    virtual void setProfilesCount(int count) = 0;

    // True while the settings hold one value per hardware profile.
    virtual bool isArray() const = 0;
};
