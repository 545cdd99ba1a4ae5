#include "Profiles/ProfilesController.h"

#include "Profiles/GenerateUniqueId.h"
#include "Profiles/ProfilePicture.h"
#include "Profiles/ProfilesImportCheck.h"
#include "common/JsonSerializationVersioned.h"
#include "common/ImageUtils.h"
#include "kits/futures/Continuations.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/pictures/PictureIntake.h"
#include "Profiles/ProfilesAppModel.h"
#include "Profiles/ShortcutController.h"
#include "Settings/SettingsRecovery.h"
#include "kits/log/Log.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <utility>
#include <exception>

LOG_MODULE("ProfilesController");

namespace {

const QString kDevices = QStringLiteral("devices");

QString deviceKey(UniqueDeviceId deviceId)
{
    return QString::number(deviceId);
}

Settings* settingsStore()
{
    Settings* settings = Settings::instance();
    if (!settings) {
        LOG_ERROR << "No settings store: profiles are not stored";
    }
    return settings;
}

// Where the row that stood at s stands after a move of one row from `from` to
// `to`: the rows between them shift by one towards the place `from` left.
int indexAfterMove(int s, int from, int to)
{
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    if (s < lo || s > hi)
        return s;
    const int n = hi - lo + 1;
    return lo + (2 * int(to < from) + n + s - lo - 1) % n;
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
std::optional<TooManyLinks> profileWithTooManyLinks(const QJsonValue& stored)
{
    const auto content = [](const QJsonValue& envelope) { return envelope.toObject().value(QLatin1String("content")); };
    const QJsonArray profiles =
        content(content(content(stored)).toObject().value(QLatin1String("profilesList"))).toArray();
    for (const QJsonValue& profile : profiles) {
        const QJsonObject info = content(content(profile).toObject().value(QLatin1String("info"))).toObject();
        const int count = content(info.value(QLatin1String("appList"))).toArray().size();
        if (count > ProfilesController::kMaxLinkedAppsPerProfile)
            return TooManyLinks{content(info.value(QLatin1String("title"))).toString(), count};
    }
    return std::nullopt;
}

// The bytes the stored profiles take in the settings file, where they lie two
// levels down ("common-settings", "Profiles") in indented JSON.
qint64 storedProfilesBytes(const QJsonValue& stored)
{
    const QJsonObject file{{QStringLiteral("common-settings"), QJsonObject{{QStringLiteral("Profiles"), stored}}}};
    return QJsonDocument(file).toJson(QJsonDocument::Indented).size();
}

} // namespace

ProfilesController::ProfilesController(std::unique_ptr<ProfilesAppMonitor> appMonitor,
                                       std::chrono::milliseconds existenceCheckInterval)
    : m_appMonitor(appMonitor ? std::move(appMonitor) : std::make_unique<ProfilesAppMonitor>())
{
    LOG_DEBUG;
    qRegisterMetaType<ProfileInfo>("ProfileInfo");
    qRegisterMetaType<UniqueDeviceId>("UniqueDeviceId");
    qRegisterMetaType<Settings::Category>();

    loadSettings();
    if (m_state.profilesList.isEmpty()) {
        LOG_DEBUG << "Creating default profile";
        createProfile(createProfileInfo(false).value<ProfileInfo>());
        const Profile& made = m_state.profilesList.constFirst();
        m_untranslatedDefault = UntranslatedDefault{made.uid, made.info.title};
    }

    checkLinkedAppsExistence();
    m_existenceTimer.setInterval(existenceCheckInterval);
    connect(&m_existenceTimer, &QTimer::timeout, this, &ProfilesController::checkLinkedAppsExistence);
    m_existenceTimer.start();
    connect(m_appMonitor.get(), &ProfilesAppMonitor::activeApplicationChanged, this,
            &ProfilesController::selectProfileForApplication);

    if (ShortcutController* shortcuts = ShortcutController::instance()) {
        connect(shortcuts, &ShortcutController::decrementProfileTriggered, this,
                &ProfilesController::selectPreviousProfile);
        connect(shortcuts, &ShortcutController::incrementProfileTriggered, this,
                &ProfilesController::selectNextProfile);
    }
}

ProfilesController::~ProfilesController()
{
    LOG_DEBUG;
}

void ProfilesController::loadSettings()
{
    Settings* settings = settingsStore();
    if (!settings)
        return;
    const QJsonValue stored = settings->loadAppWide(Settings::Category::Profiles);
    if (stored.isUndefined()) {
        LOG_INFO << "Settings for profiles not found!";
        return;
    }

    ProfilesState state;
    try {
        state = ProfilesState::fromStored(stored);
    } catch (const std::exception&) {
        LOG_ERROR << "Failed to load settings!";
        // The default profile replaces the stored state; the user's profiles
        // stay recoverable beside it.
        settings->keepAsideAppWide(Settings::Category::Profiles);
        return;
    }

    const int count = state.profilesList.size();
    const bool outside = state.selectedProfile < 0 || state.selectedProfile >= count;
    if (count > 0 && outside) {
        const int clamped = std::clamp(state.selectedProfile, 0, count - 1);
        LOG_WARNING << "Stored selected profile " << state.selectedProfile << " is outside the list of " << count
                    << " profiles; profile " << clamped << " is selected";
        state.selectedProfile = clamped;
    }
    m_state = state;
    if (count > 0 && outside)
        saveState();
}

// The stored form of the whole state, with its hash over all of it, is made
// when the store writes its file, off the interface thread, from a copy of
// the state taken now (its lists and objects are shared, so the copy costs
// nothing and later changes leave it as it is).
void ProfilesController::saveState()
{
    if (Settings* settings = settingsStore())
        settings->saveAppWideLater(Settings::Category::Profiles, [state = m_state] { return state.toStored(); });
}

// ---- Selection -------------------------------------------------------------------

void ProfilesController::setSwitchingEnabled(bool enabled)
{
    m_switchingEnabled = enabled;
    emit switchingEnabledChanged();
}

void ProfilesController::setSelectedProfile(int index, bool force)
{
    if (!m_switchingEnabled) {
        LOG_DEBUG << "Profile switching disabled";
        return;
    }
    if (!isValidRow(index)) {
        LOG_WARNING << "No profile at index " << index << " to select";
        return;
    }
    if (!force && index == m_state.selectedProfile)
        return;
    applySelection(index, true);
    saveState();
}

void ProfilesController::applySelection(int index, bool force)
{
    if (!force && index == m_state.selectedProfile)
        return;
    m_state.selectedProfile = index;
    emit selectedProfileChanged(index);
}

void ProfilesController::selectPreviousProfile()
{
    const int count = m_state.profilesList.size();
    const int previous = m_state.selectedProfile - 1;
    setSelectedProfile(previous < 0 ? count - 1 : previous, false);
}

void ProfilesController::selectNextProfile()
{
    const int next = m_state.selectedProfile + 1;
    setSelectedProfile(next >= m_state.profilesList.size() ? 0 : next, false);
}

// ---- Linked applications --------------------------------------------------------

void ProfilesController::checkLinkedAppsExistence()
{
    LOG_DEBUG;
    for (const Profile& profile : qAsConst(m_state.profilesList)) {
        for (const QString& app : profile.info.appList) {
            if (QFileInfo::exists(app)) {
                m_existingApps.insert(app);
            } else {
                m_existingApps.remove(app);
                LOG_INFO << "File no longer exists: " << app;
            }
        }
    }
}

void ProfilesController::selectProfileForApplication(const QString& app)
{
    // No foreground program: an empty path would otherwise stand for the
    // working folder and contain every empty name.
    if (app.isEmpty())
        return;
    const QFileInfo active(app);
    const QString activeFolder = active.absolutePath();
    const QString activeName = active.baseName();
    const int count = m_state.profilesList.size();
    for (int row = 0; row < count; ++row) {
        const ProfileInfo& info = m_state.profilesList.at(row).info;
        if (!info.appEnabled)
            continue;
        for (const QString& linked : info.appList) {
            if (!m_existingApps.contains(linked))
                continue;
            const QFileInfo link(linked);
            // Containment, not equality: a program in a subfolder of the linked
            // one's folder matches, and so does a name that contains the linked one.
            if (activeFolder.contains(link.absolutePath(), Qt::CaseInsensitive)
                && activeName.contains(link.baseName(), Qt::CaseInsensitive)) {
                setSelectedProfile(row, false);
                return;
            }
        }
    }
}

QStringList ProfilesController::appProfile(const QUrl& path, int index) const
{
    const QString local = path.toLocalFile();
    const int count = m_state.profilesList.size();
    for (int row = 0; row < count; ++row) {
        if (row == index)
            continue;
        const ProfileInfo& info = m_state.profilesList.at(row).info;
        if (info.appList.contains(local))
            return {info.title, ProfilesAppModel::displayName(local)};
    }
    return {};
}

void ProfilesController::removeLinkedApp(const QString& title, const QUrl& path)
{
    const QString local = path.toLocalFile();
    const int count = m_state.profilesList.size();
    for (int row = 0; row < count; ++row) {
        ProfileInfo& info = m_state.profilesList[row].info;
        if (info.title != title || !info.appList.contains(local))
            continue;
        info.appList.removeOne(local);
        emit dataChanged(index(row), index(row), {AppListRole});
    }
    saveState();
}

Profile* ProfilesController::selected()
{
    return isValidRow(m_state.selectedProfile) ? &m_state.profilesList[m_state.selectedProfile] : nullptr;
}

quint32 ProfilesController::selectedProfileUid() const
{
    const Profile* profile = selected();
    return profile ? profile->uid : 0;
}

const Profile* ProfilesController::selected() const
{
    return isValidRow(m_state.selectedProfile) ? &m_state.profilesList.at(m_state.selectedProfile) : nullptr;
}

// ---- The list --------------------------------------------------------------------

void ProfilesController::retitleDefaultProfile()
{
    const std::optional<UntranslatedDefault> made = std::exchange(m_untranslatedDefault, std::nullopt);
    if (!made)
        return;
    const QString title = tr("Profile");
    for (int row = 0; row < m_state.profilesList.size(); ++row) {
        const Profile& profile = m_state.profilesList.at(row);
        if (profile.uid != made->uid)
            continue;
        if (profile.info.title == made->title && title != made->title)
            setData(index(row), title, TitleRole);
        return;
    }
}

namespace {

// The profile's row, or -1 once it is gone.
int rowOf(const ProfilesController& profiles, quint32 uid)
{
    const QList<Profile>& list = profiles.state().profilesList;
    for (int row = 0; row < list.size(); ++row) {
        if (list.at(row).uid == uid)
            return row;
    }
    return -1;
}

// The picture becomes the profile's once it is ready, if the profile still exists.
void takePictureWhenReady(ProfilesController* profiles, quint32 uid, const QFuture<std::optional<QString>>& ready,
                          std::function<void()> onRefused)
{
    UtilsQt::onFinished(ready, profiles, [profiles, uid, onRefused](const QFuture<std::optional<QString>>& finished) {
        const std::optional<QString> picture = UtilsQt::resultOf(finished).value_or(std::nullopt);
        if (!picture) {
            onRefused();
            return;
        }
        const int row = rowOf(*profiles, uid);
        if (row < 0) {
            LOG_DEBUG << "Profile " << uid << " was removed before its picture was ready";
            return;
        }
        profiles->setData(profiles->index(row), *picture, ProfilesController::PictureRole);
    });
}

// A picture file becomes the profile's once converted.
void convertPictureFile(ProfilesController* profiles, quint32 uid, const QUrl& file)
{
    const QFuture<std::optional<QString>> converted = QtConcurrent::run(PictureIntake::pool(), [file] {
        const std::optional<QString> picture = ProfilePicture::fromLocalFile(file);
        ImageUtils::forgetLocalFile(file);
        return picture;
    });
    takePictureWhenReady(profiles, uid, converted, [] { LOG_ERROR << "Invalid image specified!"; });
}

// An imported data URL picture becomes the profile's once the decoding
// process has taken it; a refused one is dropped, the profile keeping its gradient.
void adoptImportedPicture(ProfilesController* profiles, quint32 uid, const QString& title, const QString& picture,
                          const std::shared_ptr<PictureIntake::Import>& import)
{
    const QFuture<std::optional<QString>> adopted =
        PictureIntake::runImported([picture, import] { return ProfilePicture::fromEmbedded(picture, *import); });
    takePictureWhenReady(profiles, uid, adopted, [title] {
        LOG_WARNING << "Picture of imported profile " << title << " is refused; the profile keeps a new picture";
    });
}

} // namespace

QVariant ProfilesController::createProfileInfo(bool empty) const
{
    LOG_DEBUG;
    ProfileInfo info;
    if (!empty) {
        info.title = tr("Profile");
        info.picture = ProfilePicture::randomGradient();
    }
    return QVariant::fromValue(info);
}

ProfileInfo ProfilesController::withEmbeddedPicture(ProfileInfo info) const
{
    // A picture chosen from a file is kept as data, so the profile and its export
    // files do not depend on the file staying where it was. The file is
    // converted on the picture threads (convertPictureFile); until then, and
    // when it is refused, the profile has a gradient.
    if (QUrl(info.picture).isLocalFile())
        info.picture = ProfilePicture::randomGradient();
    return info;
}

void ProfilesController::createProfile(const ProfileInfo& info)
{
    LOG_DEBUG;
    const QUrl file(info.picture);
    const Profile profile{generateUniqueId(QString()), QJsonObject(), withEmbeddedPicture(info)};
    const int row = m_state.profilesList.size();
    beginInsertRows(QModelIndex(), row, row);
    m_state.profilesList.append(profile);
    endInsertRows();

    setSelectedProfile(row, false);
    saveState();
    if (file.isLocalFile())
        convertPictureFile(this, profile.uid, file);
}

void ProfilesController::duplicateProfile(int index, const ProfileInfo& info)
{
    LOG_DEBUG;
    if (!isValidRow(index)) {
        LOG_ERROR << "Cannot duplicate: no profile at index " << index;
        return;
    }
    Profile copy = m_state.profilesList.at(index);
    copy.info = withEmbeddedPicture(info);
    copy.uid = generateUniqueId(QString());

    const int row = index + 1;
    beginInsertRows(QModelIndex(), row, row);
    m_state.profilesList.insert(row, copy);
    endInsertRows();

    if (m_switchingEnabled)
        setSelectedProfile(row, true);
    else if (m_state.selectedProfile >= row) // the selected profile moved down a row
        applySelection(m_state.selectedProfile + 1, false);
    saveState();
    if (const QUrl file(info.picture); file.isLocalFile())
        convertPictureFile(this, copy.uid, file);
}

void ProfilesController::removeProfile(int index)
{
    LOG_DEBUG;
    if (!isValidRow(index)) {
        LOG_ERROR << "Cannot remove: no profile at index " << index;
        return;
    }
    if (m_state.profilesList.size() == 1) {
        LOG_WARNING << "The last remaining profile cannot be removed";
        return;
    }
    const int selectedBefore = m_state.selectedProfile;
    beginRemoveRows(QModelIndex(), index, index);
    m_state.profilesList.removeAt(index);
    endRemoveRows();

    const int last = m_state.profilesList.size() - 1;
    if (m_switchingEnabled) {
        setSelectedProfile(std::min(selectedBefore, last), true);
    } else if (index == selectedBefore) {
        // The selected profile is gone: the selection has to move even while
        // switching is refused, and the features have to read the new one.
        applySelection(std::min(selectedBefore, last), true);
    } else if (index < selectedBefore) {
        applySelection(selectedBefore - 1, false);
    }
    saveState();
}

void ProfilesController::moveProfile(int from, int to)
{
    LOG_DEBUG;
    if (from == to)
        return;
    if (!isValidRow(from) || !isValidRow(to)) {
        LOG_ERROR << "Cannot move profile " << from << " to " << to << " in a list of "
                  << m_state.profilesList.size();
        return;
    }
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to);
    m_state.profilesList.move(from, to);
    endMoveRows();

    // The same profile stays selected; this is no switch, so it holds while
    // switching is refused too.
    applySelection(indexAfterMove(m_state.selectedProfile, from, to), false);
    saveState();
}

// ---- Values of the selected profile ---------------------------------------------

void ProfilesController::savePerDevice(UniqueDeviceId deviceId, Settings::Category category, const QJsonValue& value)
{
    Profile* profile = selected();
    if (!profile) {
        LOG_ERROR << "No selected profile to store " << Settings::categoryKey(category) << " of device " << deviceId;
        return;
    }
    QJsonObject devices = profile->settings.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    device.insert(Settings::categoryKey(category), value);
    devices.insert(deviceKey(deviceId), device);
    profile->settings.insert(kDevices, devices);
    saveState();
}

QJsonValue ProfilesController::loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const
{
    const Profile* profile = selected();
    if (!profile)
        return QJsonValue(QJsonValue::Undefined);
    return profile->settings.value(kDevices)
        .toObject()
        .value(deviceKey(deviceId))
        .toObject()
        .value(Settings::categoryKey(category));
}

void ProfilesController::keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category)
{
    Profile* profile = selected();
    if (!profile)
        return;
    const QString key = Settings::categoryKey(category);
    QJsonObject devices = profile->settings.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    const Settings::KeptInside kept = Settings::keepAsideInside(device, key);
    if (kept.key.isEmpty())
        return;
    if (kept.copied) {
        devices.insert(deviceKey(deviceId), device);
        profile->settings.insert(kDevices, devices);
        LOG_WARNING << "Unreadable value of category " << key << " for device " << deviceId << " in profile "
                    << profile->info.title << " kept as " << kept.key;
        saveState();
    }
    if (Settings* settings = settingsStore()) {
        SettingsRecovery::note(
            {settings->settingsFilePath(), key, kept.key, deviceKey(deviceId), profile->info.title});
    }
}

void ProfilesController::savePerProfile(Settings::Category category, const QJsonValue& value)
{
    Profile* profile = selected();
    if (!profile) {
        LOG_ERROR << "No selected profile to store " << Settings::categoryKey(category);
        return;
    }
    profile->settings.insert(Settings::categoryKey(category), value);
    saveState();
}

QJsonValue ProfilesController::loadPerProfile(Settings::Category category) const
{
    const Profile* profile = selected();
    if (!profile)
        return QJsonValue(QJsonValue::Undefined);
    return profile->settings.value(Settings::categoryKey(category));
}

// ---- Export and import -----------------------------------------------------------

bool ProfilesController::exportAllProfiles(const QUrl& fileUrl)
{
    LOG_DEBUG;
    LOG_INFO << "Exporting all profiles";
    return writeExport(m_state, fileUrl);
}

bool ProfilesController::exportProfile(const QUrl& fileUrl, int index)
{
    LOG_DEBUG;
    LOG_INFO << "Exporting profile at index " << index;
    if (!isValidRow(index)) {
        LOG_ERROR << "Cannot export: no profile at index " << index;
        return false;
    }
    ProfilesState one;
    one.selectedProfile = -1;
    one.profilesList.append(m_state.profilesList.at(index));
    return writeExport(one, fileUrl);
}

bool ProfilesController::writeExport(const ProfilesState& state, const QUrl& fileUrl)
{
    const QString path = fileUrl.toLocalFile();
    if (path.isEmpty()) {
        LOG_ERROR << "Cannot export profiles to " << fileUrl.toString() << ": not a local file";
        return false;
    }
    Settings* settings = settingsStore();
    return settings && settings->exportSettings(Settings::Category::Profiles, state.toStored(), path);
}

void ProfilesController::setImportFailure(const QString& reason)
{
    if (reason == m_importFailure)
        return;
    m_importFailure = reason;
    emit importFailureChanged();
}

bool ProfilesController::refuseImport(const QString& userReason)
{
    LOG_ERROR << "Failed to import profiles";
    setImportFailure(userReason);
    return false;
}

std::optional<ProfilesState> ProfilesController::readImport(const QString& path, const QUrl& fileUrl)
{
    Settings* settings = settingsStore();
    const QJsonValue value = path.isEmpty() || !settings
        ? QJsonValue(QJsonValue::Null)
        : settings->importSettings(Settings::Category::Profiles, path, kImportSizeLimit);
    if (value.isNull()) {
        LOG_ERROR << "Failed to import profiles from " << (path.isEmpty() ? fileUrl.toString() : path);
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || !file.isReadable())
            setImportFailure(tr("The file cannot be read."));
        else if (file.size() > kImportSizeLimit)
            setImportFailure(tr("The file is larger than %1 MB, more than any export of profiles.")
                                 .arg(kImportSizeLimit / (1024 * 1024)));
        else
            setImportFailure(tr("The file is not an export of profiles, or it is damaged."));
        return std::nullopt;
    }

    // A file changed after it was exported says so first, whatever else it holds.
    if (!envelopeHashMatches(value)) {
        LOG_ERROR << "Imported profiles do not match their hash";
        refuseImport(tr("The file was changed after it was exported."));
        return std::nullopt;
    }
    if (const std::optional<TooManyLinks> links = profileWithTooManyLinks(value)) {
        LOG_ERROR << "Imported profile " << links->title << " links " << links->count << " programs, more than "
                  << kMaxLinkedAppsPerProfile;
        refuseImport(tr("The profile \"%1\" links %2 programs, more than %3.")
                         .arg(links->title)
                         .arg(links->count)
                         .arg(kMaxLinkedAppsPerProfile));
        return std::nullopt;
    }
    if (const auto fault = ProfilesImportCheck::exceedsLimits(value)) {
        const QString place = ProfilesImportCheck::readablePath(fault->path);
        LOG_ERROR << "Imported profiles hold more than a profile keeps: " << place << ": " << fault->reason;
        refuseImport(tr("The file holds more than a profile keeps (%1: %2).").arg(place, fault->reason));
        return std::nullopt;
    }
    if (const auto fault = ProfilesImportCheck::layoutFault(value)) {
        const QString place = ProfilesImportCheck::readablePath(fault->path);
        LOG_ERROR << "Imported profiles hold what no export holds: " << place << ": " << fault->reason;
        refuseImport(tr("The file holds what no export of profiles holds (%1: %2).").arg(place, fault->reason));
        return std::nullopt;
    }
    try {
        return ProfilesState::fromStored(value);
    } catch (const std::exception&) {
        refuseImport(tr("The file is not an export of profiles, or it is damaged."));
        return std::nullopt;
    }
}

bool ProfilesController::importProfiles(const QUrl& fileUrl)
{
    LOG_DEBUG;
    const QString path = fileUrl.toLocalFile();
    const std::optional<ProfilesState> imported = readImport(path, fileUrl);
    if (!imported)
        return false;

    // Each profile's links are checked against the list as it grows, so a
    // program linked by an earlier imported profile is not linked again; links
    // repeated within one profile stay.
    QSet<QString> linked;
    for (const Profile& profile : m_state.profilesList) {
        for (const QString& app : profile.info.appList)
            linked.insert(app);
    }
    QList<Profile> added;
    // Data URL pictures wait for the decoding process, with a gradient meanwhile.
    QHash<quint32, QString> embeddedPictures;
    for (Profile profile : imported->profilesList) {
        profile.uid = generateUniqueId(QString());
        sanitizeImported(profile);
        if (profile.info.picture.startsWith(QLatin1String("data:"))) {
            embeddedPictures.insert(profile.uid, profile.info.picture);
            profile.info.picture = ProfilePicture::randomGradient();
        }
        QStringList kept;
        for (const QString& app : profile.info.appList) {
            if (!linked.contains(app))
                kept.append(app);
        }
        for (const QString& app : kept)
            linked.insert(app);
        profile.info.appList = kept;
        added.append(profile);
    }

    // Checked before anything changes: settings nested deeper than the settings
    // file can hold would be refused by the store and never reach the disk, and
    // a settings file grown past a sane size makes every later change slow.
    ProfilesState candidate = m_state;
    candidate.profilesList.append(added);
    const QJsonValue stored = candidate.toStored();
    if (!Settings::fitsAppWide(stored)) {
        LOG_ERROR << "Imported profiles nest deeper than the settings file can hold";
        return refuseImport(tr("The file nests its settings deeper than the settings file can hold."));
    }
    const qint64 storedBytes = storedProfilesBytes(stored);
    if (storedBytes > kMaxStoredProfilesBytes) {
        LOG_ERROR << "Imported profiles would take " << storedBytes << " bytes of the settings file, more than "
                  << kMaxStoredProfilesBytes;
        return refuseImport(tr("With these profiles the settings file would grow past %1 MB.")
                                .arg(kMaxStoredProfilesBytes / (1024 * 1024)));
    }
    setImportFailure(QString());

    if (!added.isEmpty()) {
        const int first = m_state.profilesList.size();
        beginInsertRows(QModelIndex(), first, first + added.size() - 1);
        m_state.profilesList.append(added);
        endInsertRows();
    }
    setSelectedProfile(m_state.profilesList.size() - 1, true);
    saveState();
    // The file's pictures share one budget of decoding time.
    const auto import = std::make_shared<PictureIntake::Import>();
    for (const Profile& profile : added) {
        if (embeddedPictures.contains(profile.uid))
            adoptImportedPicture(this, profile.uid, profile.info.title, embeddedPictures.value(profile.uid), import);
    }
    LOG_DEBUG << "Profiles imported successfully from " << path;
    return true;
}

void ProfilesController::sanitizeImported(Profile& profile) const
{
    ProfileInfo& info = profile.info;
    if (info.title.size() > kMaxTitleLength) {
        // Never in the middle of a surrogate pair.
        const int length = info.title.at(kMaxTitleLength - 1).isHighSurrogate() ? kMaxTitleLength - 1
                                                                                 : kMaxTitleLength;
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
        if (QDir::isAbsolutePath(app) && !app.contains(QChar(0)))
            local.append(app);
        else
            LOG_WARNING << "Imported profile " << info.title << " drops the link to " << app
                        << ": not an absolute local path";
    }
    info.appList = local;
}

// ---- Model -----------------------------------------------------------------------

int ProfilesController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_state.profilesList.size();
}

QVariant ProfilesController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isValidRow(index.row()))
        return {};
    const ProfileInfo& info = m_state.profilesList.at(index.row()).info;
    switch (role) {
    case TitleRole:
        return info.title;
    case PictureRole:
        return info.picture;
    case AppListRole:
        return info.appList;
    case AppEnabledRole:
        return info.appEnabled;
    }
    LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
    return {};
}

bool ProfilesController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    LOG_DEBUG;
    if (!index.isValid() || !isValidRow(index.row())) {
        LOG_ERROR << "Cannot change profile " << index.row() << ": no such row";
        return false;
    }
    Profile& profile = m_state.profilesList[index.row()];
    ProfileInfo info = profile.info;
    switch (role) {
    case TitleRole:
        info.title = value.toString().trimmed();
        break;
    case PictureRole: {
        // A file becomes the picture once converted; a picture this program
        // encoded (a converted file) is taken as it is.
        const QString text = value.toString();
        const QUrl file(text);
        if (file.isLocalFile()) {
            convertPictureFile(this, profile.uid, file);
            return false;
        }
        if (text == info.picture)
            return false;
        if (!ProfilePicture::isOwnEncoding(text)) {
            LOG_ERROR << "Invalid image specified!";
            return false;
        }
        info.picture = text;
        break;
    }
    case AppListRole:
        info.appList = value.toStringList();
        break;
    case AppEnabledRole:
        info.appEnabled = value.toBool();
        break;
    default:
        LOG_CRITICAL << "Should not get here! (Missing switch-case?)";
        return false;
    }
    if (info == profile.info)
        return false;

    profile.info = info;
    if (role == AppListRole)
        checkLinkedAppsExistence();
    emit dataChanged(index, index, {role});
    saveState();
    return true;
}

QHash<int, QByteArray> ProfilesController::roleNames() const
{
    return {
        {TitleRole, "title"},
        {PictureRole, "picture"},
        {AppListRole, "appList"},
        {AppEnabledRole, "appEnabled"},
    };
}
