#include "Profiles/ProfilesController.h"

#include "Profiles/GenerateUniqueId.h"
#include "Profiles/ProfilePicture.h"
#include "Profiles/ProfilesImport.h"
#include "Profiles/ProfilesImportCheck.h"
#include "Profiles/ProfilesStartCheck.h"
#include "Settings/SettingsRecovery.h"
#include "common/JsonSerializationVersioned.h"
#include "common/ImageUtils.h"
#include "kits/futures/Continuations.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/pictures/PictureIntake.h"
#include "Profiles/ProfilesAppModel.h"
#include "Profiles/ShortcutController.h"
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

// The stored state is a hashed envelope whose hash matches its content.
bool storedHashMatches(const QJsonValue& stored)
{
    const QJsonObject object = stored.toObject();
    const QJsonValue envelope = object.value(QLatin1String("content"));
    if (!envelope.isObject())
        return false;
    try {
        return JsonSerialization::envelopeHash(envelope) == JsonSerialization::readUInt32(object.value(QLatin1String("hash")));
    } catch (const std::exception&) {
        return false;
    }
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
    // An import still being read uses the settings store, which outlives this.
    m_import.waitForFinished();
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

    // The default profile replaces a state that cannot be read; the user's
    // profiles stay recoverable beside it.
    if (!storedHashMatches(stored)) {
        LOG_ERROR << "Failed to load settings!";
        settings->keepAsideAppWide(Settings::Category::Profiles);
        return;
    }
    // What an import would refuse is not taken in silence at a start either.
    const ProfilesStartCheck::Result check = ProfilesStartCheck::check(stored);
    if (check.stateUnfit) {
        LOG_ERROR << "Failed to load settings! " << *check.stateUnfit;
        settings->keepAsideAppWide(Settings::Category::Profiles, QString(), *check.stateUnfit);
        return;
    }
    ProfilesState state;
    try {
        JsonSerialization::readVersioned(check.envelope, state, false);
    } catch (const std::exception& error) {
        LOG_ERROR << "Failed to load settings! " << error.what();
        settings->keepAsideAppWide(Settings::Category::Profiles);
        return;
    }
    noteSetAside(*settings, check);

    const int count = state.profilesList.size();
    const bool outside = state.selectedProfile < 0 || state.selectedProfile >= count;
    if (count > 0 && outside) {
        const int clamped = std::clamp(state.selectedProfile, 0, count - 1);
        LOG_WARNING << "Stored selected profile " << state.selectedProfile << " is outside the list of " << count
                    << " profiles; profile " << clamped << " is selected";
        state.selectedProfile = clamped;
    }
    m_state = state;
    if ((count > 0 && outside) || check.changed())
        saveState();
}

void ProfilesController::noteSetAside(Settings& settings, const ProfilesStartCheck::Result& check)
{
    if (!check.profiles.isEmpty()) {
        // The profiles left out are in the whole state, kept aside as it was
        // before anything is stored.
        QStringList titles;
        QStringList reasons;
        for (const ProfilesStartCheck::SetAside& left : check.profiles) {
            LOG_ERROR << "Stored profile " << left.title << " does not fit and is left out: " << left.reason;
            titles.append(left.title);
            reasons.append(left.reason);
        }
        settings.keepAsideAppWide(Settings::Category::Profiles, titles.join(QStringLiteral(", ")),
                                  reasons.join(QStringLiteral("; ")));
    }
    for (const ProfilesStartCheck::SetAside& value : check.values) {
        LOG_ERROR << "Stored value " << value.key << " of device " << value.device << " in profile " << value.title
                  << " does not fit and is kept as " << value.keptAs << ": " << value.reason;
        SettingsRecovery::note({settings.settingsFilePath(), value.key, value.keptAs, value.device, value.title,
                                value.reason});
    }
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

ProfilesImport::Limits ProfilesController::importLimits()
{
    return ProfilesImport::Limits{kImportSizeLimit, kMaxStoredProfilesBytes, kMaxLinkedAppsPerProfile,
                                  kMaxTitleLength};
}

bool ProfilesController::importProfiles(const QUrl& fileUrl)
{
    LOG_DEBUG;
    const QString path = fileUrl.toLocalFile();
    return takeImport(ProfilesImport::read(path, fileUrl, m_state, settingsStore(), importLimits()), path);
}

bool ProfilesController::startImport(const QUrl& fileUrl)
{
    LOG_DEBUG;
    if (m_importing) {
        LOG_WARNING << "An import of profiles is running; " << fileUrl.toString() << " is not imported";
        setImportFailure(tr("Another file of profiles is being imported."));
        return false;
    }
    const QString path = fileUrl.toLocalFile();
    m_importing = true;
    emit importingChanged();
    // The file is read and checked on a thread of its own, against a copy of
    // the profiles held now; what changes meanwhile is taken into account when
    // the profiles are added (their links), or only makes the size check a
    // little off.
    m_import = QtConcurrent::run(
        [path, fileUrl, held = m_state, store = settingsStore(), limits = importLimits()] {
            return ProfilesImport::read(path, fileUrl, held, store, limits);
        });
    UtilsQt::onFinished(m_import, this, [this, path](const QFuture<ProfilesImport::Outcome>& done) {
        m_importing = false;
        emit importingChanged();
        const bool ok = done.resultCount() > 0 && takeImport(done.result(), path);
        emit importFinished(ok);
    });
    return true;
}

bool ProfilesController::takeImport(const ProfilesImport::Outcome& outcome, const QString& path)
{
    if (!outcome.taken) {
        setImportFailure(outcome.failure);
        return false;
    }
    setImportFailure(QString());

    // Each profile's links are checked against the list as it grows, so a
    // program linked by an earlier imported profile is not linked again; links
    // repeated within one profile stay.
    QSet<QString> linked;
    for (const Profile& profile : m_state.profilesList) {
        for (const QString& app : profile.info.appList)
            linked.insert(app);
    }
    QList<Profile> added;
    QHash<quint32, QString> embeddedPictures;
    const QList<Profile>& taken = outcome.taken->profiles;
    for (int i = 0; i < taken.size(); ++i) {
        Profile profile = taken.at(i);
        profile.uid = generateUniqueId(QString());
        if (outcome.taken->embeddedPictures.contains(i))
            embeddedPictures.insert(profile.uid, outcome.taken->embeddedPictures.value(i));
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
