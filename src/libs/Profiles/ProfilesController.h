#pragma once

// The software profiles: an ordered list of named sets of per-device feature
// settings, one of them selected.
//
// The controller is the store of every feature whose settings belong to the
// selected profile (FeatureSettings<T, ProfilesController>): loadPerDevice and
// savePerDevice act on the selected profile, and selectedProfileChanged tells the
// features to read their settings again. The whole state is stored at once after
// every change, as the app-wide category Profiles of Settings; its stored form
// is made when the store writes it, off the interface thread. The interface sees
// the controller as a list model under the root-context name "ProfilesModel".
//
// Invariants after construction: the list holds at least one profile and the
// selected index names one of them. Switching is refused while switchingEnabled
// is false; rows added, moved or removed meanwhile keep the selected profile
// selected where they can, so no feature writes one profile's values into another.
//
// Programs linked to a profile select it when they come to the foreground
// (ProfilesAppMonitor); only links whose files existed at the last existence
// check take part, which runs at construction, every 180000 ms and after every
// change of a profile's programs through setData.
//
// Main thread only.

#include "Profiles/ProfileInfo.h"
#include "Profiles/ProfilesImport.h"
#include "Profiles/ProfilesStartCheck.h"
#include "Profiles/ProfilesAppMonitor.h"
#include "Profiles/ProfilesState.h"
#include "Settings/Settings.h"
#include "Settings/UniqueDeviceId.h"
#include "kits/singleton/Singleton.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

class ProfilesController : public QAbstractListModel, public SingletonGlobal<ProfilesController>
{
    Q_OBJECT
    Q_PROPERTY(int selectedProfile READ selectedProfile WRITE setSelectedProfileByUser NOTIFY selectedProfileChanged)
    Q_PROPERTY(bool switchingEnabled READ switchingEnabled WRITE setSwitchingEnabled NOTIFY switchingEnabledChanged)
    // Why the last import was refused, for the user; empty after one that succeeded.
    Q_PROPERTY(QString importFailure READ importFailure NOTIFY importFailureChanged)
    // An import started with startImport is being read and checked.
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole, // 256
        PictureRole,
        AppListRole,
        AppEnabledRole,
    };
    Q_ENUM(Role)

    // The root-context name under which the interface reaches the controller.
    static constexpr const char* kContextName = "ProfilesModel";
    // Import files larger than this are refused before they are read. An
    // export holds a profile in a few kilobytes to some hundreds (a keyboard's
    // key actions and macros in every layer), so this holds dozens of the
    // largest; an import much larger than the settings file itself is none.
    static constexpr qint64 kImportSizeLimit = 8 * 1024 * 1024;
    // What the profiles may take in the settings file once an import is added,
    // written as the file holds them: every change of a profile rewrites the
    // file, and a start reads it whole, at about 12 ms a megabyte here.
    static constexpr qint64 kMaxStoredProfilesBytes = 16 * 1024 * 1024;
    // The longest title the interface lets the user type; imported titles are cut to it.
    static constexpr int kMaxTitleLength = 40;
    // More programs than any user links to one profile: an import file with more
    // is refused.
    static constexpr int kMaxLinkedAppsPerProfile = 1000;
    static constexpr std::chrono::milliseconds kExistenceCheckInterval{180000};

    // Loads the stored profiles; creates and stores a default profile when there
    // are none. Settings must exist. Without an application monitor the
    // platform's foreground program is watched. Connects to ShortcutController
    // when it exists.
    explicit ProfilesController(std::unique_ptr<ProfilesAppMonitor> appMonitor = nullptr,
                                std::chrono::milliseconds existenceCheckInterval = kExistenceCheckInterval);
    ~ProfilesController() override;

    int selectedProfile() const { return m_state.selectedProfile; }
    // The identifier of the selected profile, which stays with it when rows
    // move; 0 when none is selected.
    quint32 selectedProfileUid() const;
    bool switchingEnabled() const { return m_switchingEnabled; }
    void setSwitchingEnabled(bool enabled);

    // Refused while switching is disabled and for an index outside the list.
    // Without force, selecting the selected profile again does nothing.
    void setSelectedProfile(int index, bool force);

    // The default profile made at construction took its title before the
    // interface language was installed: once it is, that profile takes the
    // title in the installed language, unless it was renamed meanwhile. Only
    // the first call does anything.
    void retitleDefaultProfile();

    Q_INVOKABLE QVariant createProfileInfo(bool empty) const;
    Q_INVOKABLE QVariant createProfileInfo() const { return createProfileInfo(false); }

    // Adds a row at the end and selects it.
    Q_INVOKABLE void createProfile(const ProfileInfo& info);
    // A copy of the profile, with its feature settings, below it, selected.
    Q_INVOKABLE void duplicateProfile(int index, const ProfileInfo& info);
    // The last remaining profile is never removed.
    Q_INVOKABLE void removeProfile(int index);
    Q_INVOKABLE void moveProfile(int from, int to);

    // The selected profile's values, per device and per profile. Load gives
    // Undefined when nothing is stored.
    Q_INVOKABLE void savePerDevice(UniqueDeviceId deviceId, Settings::Category category, const QJsonValue& value);
    Q_INVOKABLE QJsonValue loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const;
    Q_INVOKABLE void savePerProfile(Settings::Category category, const QJsonValue& value);
    Q_INVOKABLE QJsonValue loadPerProfile(Settings::Category category) const;
    // A value a feature could not read is copied beside itself in the selected
    // profile (under a key that holds nothing yet: Settings::keepAsideInside)
    // before the feature's next save replaces it, and noted for the user.
    void keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category);

    // Export files hold the stored form of the profiles state under "Profiles".
    Q_INVOKABLE bool exportAllProfiles(const QUrl& fileUrl);
    Q_INVOKABLE bool exportProfile(const QUrl& fileUrl, int index);
    // Names no profile, so it fails; the interface always passes an index.
    Q_INVOKABLE bool exportProfile(const QUrl& fileUrl) { return exportProfile(fileUrl, -1); }
    // Appends the file's profiles with new identifiers and selects the last one.
    // The file is outside input: it must hold what an export of this program
    // holds (ProfilesImportCheck: the layout, the features' settings, the
    // limits), with more linked programs than kMaxLinkedAppsPerProfile in no
    // profile, and fit the settings file; otherwise it is refused, changes
    // nothing, and importFailure says why. Pictures and linked programs of the
    // profiles taken are checked as they are added.
    Q_INVOKABLE bool importProfiles(const QUrl& fileUrl);
    // The same, with the file read and checked on a thread of its own: a large
    // or hostile file never holds the interface. Returns false, with
    // importFailure saying why, when another import is still running; else
    // importFinished tells how it ended.
    Q_INVOKABLE bool startImport(const QUrl& fileUrl);
    QString importFailure() const { return m_importFailure; }
    bool importing() const { return m_importing; }

    // [title, upper-case program name] of the first profile other than row index
    // that links exactly this program; empty when none does.
    Q_INVOKABLE QStringList appProfile(const QUrl& path, int index) const;
    // Unlinks the program from every profile of that title; stores the state.
    Q_INVOKABLE void removeLinkedApp(const QString& title, const QUrl& path);

    const QSet<QString>& existingApps() const { return m_existingApps; }
    ProfilesAppMonitor& appMonitor() { return *m_appMonitor; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    const ProfilesState& state() const { return m_state; }

public slots:
    // With wrap-around; connected to the profile-switch shortcuts.
    void selectPreviousProfile();
    void selectNextProfile();
    // Notes which linked programs exist now; only those are matched.
    void checkLinkedAppsExistence();
    // Selects the first profile, in list order, one of whose existing linked
    // programs contains app in folder and in base name, ignoring case.
    void selectProfileForApplication(const QString& app);

signals:
    // Emitted on every effective selection and every forced one; the features
    // then read their settings from the selected profile.
    void selectedProfileChanged(int index);
    void switchingEnabledChanged();
    void importFailureChanged();
    void importingChanged();
    // An import started with startImport ended: its profiles were added, or
    // importFailure says why not.
    void importFinished(bool imported);

private:
    void setSelectedProfileByUser(int index) { setSelectedProfile(index, false); }
    // Sets the index without asking whether switching is enabled, for changes of
    // the list that move the selected profile to another row or remove it.
    // Announced whenever the index changes or when forced.
    void applySelection(int index, bool force);
    ProfileInfo withEmbeddedPicture(ProfileInfo info) const;
    void loadSettings();
    // Tells the log and the user what the start's check set aside.
    static void noteSetAside(Settings& settings, const ProfilesStartCheck::Result& check);
    void saveState();
    bool isValidRow(int row) const { return row >= 0 && row < m_state.profilesList.size(); }
    Profile* selected();
    const Profile* selected() const;
    bool writeExport(const ProfilesState& state, const QUrl& fileUrl);
    static ProfilesImport::Limits importLimits();
    // Appends the profiles of a checked import file, or sets importFailure.
    bool takeImport(const ProfilesImport::Outcome& outcome, const QString& path);
    void setImportFailure(const QString& reason);

    ProfilesState m_state;
    std::unique_ptr<ProfilesAppMonitor> m_appMonitor;
    bool m_switchingEnabled = true;
    // The identifier and title of the default profile made at construction,
    // until retitleDefaultProfile has run.
    struct UntranslatedDefault
    {
        quint32 uid = 0;
        QString title;
    };
    std::optional<UntranslatedDefault> m_untranslatedDefault;
    QTimer m_existenceTimer;
    QSet<QString> m_existingApps;
    QString m_importFailure;
    bool m_importing = false;
    QFuture<ProfilesImport::Outcome> m_import;
};
