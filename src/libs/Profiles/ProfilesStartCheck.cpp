#include "Profiles/ProfilesStartCheck.h"

#include "Profiles/ProfilesImportCheck.h"
#include "Settings/Settings.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace ProfilesStartCheck {

namespace {

const QString kContent = QStringLiteral("content");

QJsonValue contentOf(const QJsonValue& envelope)
{
    return envelope.toObject().value(kContent);
}

QString readable(const UtilsQt::JsonValidator::ValidationError& fault, const QString& above)
{
    return ProfilesImportCheck::readablePath(above + fault.path.mid(1)) + QStringLiteral(": ") + fault.reason;
}

// The profile's title as far as it reads, for people.
QString titleOf(const QJsonValue& profile, int row)
{
    const QJsonValue title = contentOf(contentOf(contentOf(profile).toObject().value(QLatin1String("info")))
                                           .toObject()
                                           .value(QLatin1String("title")));
    return title.isString() ? title.toString() : QStringLiteral("profile %1").arg(row + 1);
}

// Moves every value of the profile's devices that does not fit beside
// itself, under a key of its own; the profile keeps the rest.
void setValuesAside(QJsonValue& profile, int row, const QString& title, QList<SetAside>& setAside)
{
    QJsonObject envelope = profile.toObject();
    QJsonObject content = envelope.value(kContent).toObject();
    QJsonObject settings = content.value(QLatin1String("settings")).toObject();
    QJsonObject settingsContent = settings.value(kContent).toObject();
    const QJsonValue devicesValue = settingsContent.value(QLatin1String("devices"));
    if (!devicesValue.isObject())
        return; // the profile's own check tells
    QJsonObject devices = devicesValue.toObject();
    bool moved = false;
    for (auto device = devices.begin(); device != devices.end(); ++device) {
        if (!device.value().isObject())
            continue;
        QJsonObject values = device.value().toObject();
        const QStringList keys = values.keys();
        for (const QString& key : keys) {
            const auto fault = ProfilesImportCheck::storedValueFault(key, values.value(key));
            if (!fault)
                continue;
            const QString above = QStringLiteral("$.profilesList[%1].content.settings.content.devices.%2.%3")
                                      .arg(row)
                                      .arg(device.key(), key);
            // Beside an earlier copy of another value, never over it.
            const Settings::KeptInside kept = Settings::keepAsideInside(values, key);
            values.remove(key);
            setAside.append(SetAside{row, title, device.key(), key, kept.key, readable(*fault, above)});
            moved = true;
        }
        device.value() = values;
    }
    if (!moved)
        return;
    settingsContent.insert(QStringLiteral("devices"), devices);
    settings.insert(kContent, settingsContent);
    content.insert(QStringLiteral("settings"), settings);
    envelope.insert(kContent, content);
    profile = envelope;
}

} // namespace

Result check(const QJsonValue& stored)
{
    Result result;
    if (const auto fault = ProfilesImportCheck::stateFault(stored)) {
        result.stateUnfit = readable(*fault, QStringLiteral("$"));
        return result;
    }

    QJsonObject envelope = stored.toObject().value(kContent).toObject();
    QJsonObject inner = envelope.value(kContent).toObject();
    QJsonObject listEnvelope = inner.value(QLatin1String("profilesList")).toObject();
    const QJsonArray list = listEnvelope.value(kContent).toArray();
    const int selected = inner.value(QLatin1String("selectedProfile")).toInt(-1);

    QJsonArray kept;
    int selectedKept = -1;
    for (int row = 0; row < list.size(); ++row) {
        QJsonValue profile = list.at(row);
        const QString title = titleOf(profile, row);
        const QString above = QStringLiteral("$.profilesList[%1]").arg(row);
        setValuesAside(profile, row, title, result.values);
        if (const auto fault = ProfilesImportCheck::storedProfileFault(profile)) {
            // Left out whole: its values are kept where they were, in the
            // whole state the caller keeps aside.
            result.values.erase(std::remove_if(result.values.begin(), result.values.end(),
                                               [row](const SetAside& value) { return value.profile == row; }),
                                result.values.end());
            result.profiles.append(SetAside{row, title, QString(), QString(), QString(), readable(*fault, above)});
            continue;
        }
        if (row == selected)
            selectedKept = kept.size();
        kept.append(profile);
    }

    // The selected profile stays selected; where it was left out, the one that
    // took its place (or the last). With nothing left out the index stays as
    // stored, whatever it is.
    if (result.profiles.isEmpty()) {
        selectedKept = selected;
    } else if (selectedKept < 0 && !kept.isEmpty()) {
        const int before = int(std::count_if(result.profiles.begin(), result.profiles.end(),
                                             [selected](const SetAside& left) { return left.profile < selected; }));
        selectedKept = std::clamp(selected - before, 0, int(kept.size()) - 1);
    }
    result.selectedProfile = selectedKept;

    listEnvelope.insert(kContent, kept);
    inner.insert(QStringLiteral("profilesList"), listEnvelope);
    if (!result.profiles.isEmpty())
        inner.insert(QStringLiteral("selectedProfile"), selectedKept);
    envelope.insert(kContent, inner);
    result.envelope = envelope;
    return result;
}

} // namespace ProfilesStartCheck
