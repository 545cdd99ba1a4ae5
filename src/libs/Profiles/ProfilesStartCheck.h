#pragma once

// The stored profiles pass the checks an import file passes (ProfilesImportCheck)
// at every start, so that nothing is taken in silence that an import would
// refuse: a title stored as a number would show empty and be saved as "", an
// info of an unknown version would read as a default one, a feature's value
// of another shape would be read as the feature's defaults and saved over.
//
// What does not fit is set aside, never dropped, and as narrowly as it can be:
// - a feature's value in a profile (a device's category) is moved beside
//   itself in that profile, under a key of its own (Settings::keepAsideWithin),
//   and the feature starts from its defaults;
// - a profile whose own fields do not fit is left out of the list (the whole
//   stored state is kept aside by the caller, with the profile in it);
// - a state whose own fields do not fit is kept aside whole by the caller.
// The checker is a pure function of the stored value: the caller keeps aside,
// notes and stores.

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace ProfilesStartCheck {

struct SetAside
{
    int profile = -1;   // the profile's row in the stored list
    QString title;      // its title, as far as it reads
    QString device;     // a value's device, as its decimal identifier
    QString key;        // a value's category key; empty for a whole profile
    QString keptAs;     // a value's key beside it
    QString reason;     // where and why, for people
};

struct Result
{
    // The whole state does not fit: why. Nothing else is set then.
    std::optional<QString> stateUnfit;
    // The envelope of the state to read, without its hash: the stored one
    // with what does not fit taken out.
    QJsonValue envelope;
    // Values moved aside within their profiles.
    QList<SetAside> values;
    // Profiles left out of the list.
    QList<SetAside> profiles;
    // The selected index in the state to read.
    int selectedProfile = -1;

    bool changed() const { return !values.isEmpty() || !profiles.isEmpty(); }
};

// The stored state, its hash already found matching.
Result check(const QJsonValue& stored);

} // namespace ProfilesStartCheck
