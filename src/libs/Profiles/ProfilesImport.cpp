#include "Profiles/ProfilesImport.h"

#include "Profiles/ProfilePicture.h"
#include "Profiles/ProfilesImportCheck.h"
#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <exception>

LOG_MODULE("ProfilesController");

namespace ProfilesImport {

namespace {

Outcome refused(const QString& userReason)
{
    LOG_ERROR << "Failed to import profiles";
    return Outcome{std::nullopt, userReason};
}

// The hashed envelope's hash matches its content; also true for a value
// without both members, whose layout is told instead.
bool envelopeHashMatches(const QJsonValue& stored)
{
    const QJsonObject object = stored.toObject();
    if (!object.contains(QLatin1String("hash")) || !object.contains(QLatin1String("content")))
        return true;
    try {
        return JsonSerialization::envelopeHash(object.value(QLatin1String("content")))
            == JsonSerialization::readUInt32(object.value(QLatin1String("hash")));
    } catch (const std::exception&) {
        return true;
    }
}

struct TooManyLinks
{
    QString title;
    int count = 0;
};

// The first profile of a stored profiles state that links more programs than
// a profile may, found in the stored form before anything else is read.
std::optional<TooManyLinks> profileWithTooManyLinks(const QJsonValue& stored, int most)
{
    const auto content = [](const QJsonValue& envelope) { return envelope.toObject().value(QLatin1String("content")); };
    const QJsonArray profiles =
        content(content(content(stored)).toObject().value(QLatin1String("profilesList"))).toArray();
    for (const QJsonValue& profile : profiles) {
        const QJsonObject info = content(content(profile).toObject().value(QLatin1String("info"))).toObject();
        const int count = content(info.value(QLatin1String("appList"))).toArray().size();
        if (count > most)
            return TooManyLinks{content(info.value(QLatin1String("title"))).toString(), count};
    }
    return std::nullopt;
}

// Titles cut, pictures that could point at a file of this machine replaced,
// links that are no absolute local paths dropped.
void sanitize(Profile& profile, const Limits& limits)
{
    ProfileInfo& info = profile.info;
    if (info.title.size() > limits.titleLength) {
        // Never in the middle of a surrogate pair.
        const int length = info.title.at(limits.titleLength - 1).isHighSurrogate() ? limits.titleLength - 1
                                                                                    : limits.titleLength;
        LOG_WARNING << "Imported profile title of " << info.title.size() << " characters is cut to " << length;
        info.title.truncate(length);
    }
    if (!ProfilePicture::hasEmbeddedForm(info.picture)) {
        LOG_WARNING << "Picture of imported profile " << info.title
                    << " is no embedded image; the profile gets a new picture";
        info.picture = ProfilePicture::randomGradient();
    }
    QStringList local;
    for (const QString& app : info.appList) {
        if (QDir::isAbsolutePath(app) && !app.contains(QChar(0))) {
            local.append(app);
        } else {
            LOG_WARNING << "Imported profile " << info.title << " drops the link to " << app
                        << ": not an absolute local path";
        }
    }
    info.appList = local;
}

std::optional<ProfilesState> readChecked(const QString& path, const QUrl& fileUrl, Settings* store,
                                         const Limits& limits, QString& failure)
{
    const QJsonValue value = path.isEmpty() || !store
        ? QJsonValue(QJsonValue::Null)
        : store->importSettings(Settings::Category::Profiles, path, limits.fileBytes);
    if (value.isNull()) {
        LOG_ERROR << "Failed to import profiles from " << (path.isEmpty() ? fileUrl.toString() : path);
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || !file.isReadable())
            failure = QCoreApplication::translate("ProfilesController", "The file cannot be read.");
        else if (file.size() > limits.fileBytes)
            failure = QCoreApplication::translate("ProfilesController", "The file is larger than %1 MB, more than any export of profiles.")
                          .arg(limits.fileBytes / (1024 * 1024));
        else
            failure = QCoreApplication::translate("ProfilesController", "The file is not an export of profiles, or it is damaged.");
        return std::nullopt;
    }

    // A file changed after it was exported says so first, whatever else it holds.
    if (!envelopeHashMatches(value)) {
        LOG_ERROR << "Imported profiles do not match their hash";
        failure = refused(QCoreApplication::translate("ProfilesController", "The file was changed after it was exported.")).failure;
        return std::nullopt;
    }
    if (const std::optional<TooManyLinks> links = profileWithTooManyLinks(value, limits.linkedAppsPerProfile)) {
        LOG_ERROR << "Imported profile " << links->title << " links " << links->count << " programs, more than "
                  << limits.linkedAppsPerProfile;
        failure = refused(QCoreApplication::translate("ProfilesController", "The profile \"%1\" links %2 programs, more than %3.")
                              .arg(links->title)
                              .arg(links->count)
                              .arg(limits.linkedAppsPerProfile))
                      .failure;
        return std::nullopt;
    }
    // The limits come before anything that walks the whole value again: they
    // stop at the first place past them, however deep or wide the rest.
    if (const auto fault = ProfilesImportCheck::exceedsLimits(value)) {
        const QString place = ProfilesImportCheck::readablePath(fault->path);
        LOG_ERROR << "Imported profiles hold more than a profile keeps: " << place << ": " << fault->reason;
        failure = refused(QCoreApplication::translate("ProfilesController", "The file holds more than a profile keeps (%1: %2).").arg(place, fault->reason)).failure;
        return std::nullopt;
    }
    if (const auto fault = ProfilesImportCheck::layoutFault(value)) {
        const QString place = ProfilesImportCheck::readablePath(fault->path);
        LOG_ERROR << "Imported profiles hold what no export holds: " << place << ": " << fault->reason;
        failure =
            refused(QCoreApplication::translate("ProfilesController", "The file holds what no export of profiles holds (%1: %2).").arg(place, fault->reason)).failure;
        return std::nullopt;
    }
    try {
        return ProfilesState::fromStored(value);
    } catch (const std::exception&) {
        failure = refused(QCoreApplication::translate("ProfilesController", "The file is not an export of profiles, or it is damaged.")).failure;
        return std::nullopt;
    }
}

} // namespace

Outcome read(const QString& path, const QUrl& fileUrl, const ProfilesState& held, Settings* store,
             const Limits& limits)
{
    QString failure;
    const std::optional<ProfilesState> file = readChecked(path, fileUrl, store, limits, failure);
    if (!file)
        return Outcome{std::nullopt, failure};

    Profiles taken;
    for (Profile profile : file->profilesList) {
        sanitize(profile, limits);
        // Data URL pictures wait for the decoding process, with a gradient meanwhile.
        if (profile.info.picture.startsWith(QLatin1String("data:"))) {
            taken.embeddedPictures.insert(taken.profiles.size(), profile.info.picture);
            profile.info.picture = ProfilePicture::randomGradient();
        }
        taken.profiles.append(profile);
    }

    // Settings nested deeper than the settings file can hold would be refused
    // by the store and never reach the disk, and a settings file grown past a
    // sane size makes every later change and start slow.
    ProfilesState candidate = held;
    candidate.profilesList.append(taken.profiles);
    const QJsonValue stored = candidate.toStored();
    if (!Settings::fitsAppWide(stored)) {
        LOG_ERROR << "Imported profiles nest deeper than the settings file can hold";
        return refused(QCoreApplication::translate("ProfilesController", "The file nests its settings deeper than the settings file can hold."));
    }
    const qint64 storedBytes = ProfilesImportCheck::storedBytes(stored);
    if (storedBytes > limits.storedBytes) {
        LOG_ERROR << "Imported profiles would take " << storedBytes << " bytes of the settings file, more than "
                  << limits.storedBytes;
        return refused(
            QCoreApplication::translate("ProfilesController", "With these profiles the settings file would grow past %1 MB.").arg(limits.storedBytes / (1024 * 1024)));
    }
    return Outcome{taken, QString()};
}

} // namespace ProfilesImport
