#include "Settings/SettingsRecovery.h"

#include "Settings/Settings.h"

#include <QFileInfo>
#include <QVariantMap>

SettingsRecovery::State& SettingsRecovery::state()
{
    static State shared;
    return shared;
}

QList<SettingsRecovery*>& SettingsRecovery::views()
{
    static QList<SettingsRecovery*> live;
    return live;
}

void SettingsRecovery::recordChanged()
{
    for (SettingsRecovery* view : views())
        emit view->keptAsideChanged();
}

void SettingsRecovery::saveChanged()
{
    for (SettingsRecovery* view : views())
        emit view->saveStateChanged();
}

void SettingsRecovery::note(const KeptAside& entry)
{
    State& s = state();
    if (s.everNoted.contains(entry))
        return;
    s.everNoted.append(entry);
    s.record.append(entry);
    recordChanged();
}

const QList<SettingsRecovery::KeptAside>& SettingsRecovery::noted()
{
    return state().record;
}

void SettingsRecovery::forget()
{
    State& s = state();
    const bool hadRecord = !s.record.isEmpty();
    const bool hadSaveState = !s.unsavedFile.isEmpty() || s.savedAgain;
    s = State();
    if (hadRecord)
        recordChanged();
    if (hadSaveState)
        saveChanged();
}

void SettingsRecovery::noteSaveFailure(const QString& file, const QString& reason)
{
    State& s = state();
    if (s.unsavedFile == file && s.unsavedReason == reason && !s.savedAgain)
        return;
    s.unsavedFile = file;
    s.unsavedReason = reason;
    s.savedAgain = false;
    saveChanged();
}

void SettingsRecovery::noteSavedAgain()
{
    State& s = state();
    if (s.unsavedFile.isEmpty())
        return;
    s.unsavedFile.clear();
    s.unsavedReason.clear();
    s.savedAgain = true;
    saveChanged();
}

SettingsRecovery::SettingsRecovery(QObject* parent) : QObject(parent)
{
    views().append(this);
}

SettingsRecovery::~SettingsRecovery()
{
    views().removeOne(this);
}

QVariantList SettingsRecovery::keptAside() const
{
    QVariantList entries;
    for (const KeptAside& kept : state().record) {
        entries.append(QVariantMap{{QStringLiteral("file"), kept.file},
                                   {QStringLiteral("fileName"), QFileInfo(kept.file).fileName()},
                                   {QStringLiteral("key"), kept.key},
                                   {QStringLiteral("keptAs"), kept.keptAs},
                                   {QStringLiteral("device"), kept.device},
                                   {QStringLiteral("profile"), kept.profile},
                                   {QStringLiteral("reason"), kept.reason},
                                   {QStringLiteral("part"), kept.part}});
    }
    return entries;
}

QString SettingsRecovery::settingsFile() const
{
    const Settings* settings = Settings::instance();
    return settings ? settings->settingsFilePath() : QString();
}

QString SettingsRecovery::unsavedFile() const
{
    return state().unsavedFile;
}

QString SettingsRecovery::unsavedFileName() const
{
    return QFileInfo(state().unsavedFile).fileName();
}

QString SettingsRecovery::unsavedReason() const
{
    return state().unsavedReason;
}

bool SettingsRecovery::savedAgain() const
{
    return state().savedAgain;
}

void SettingsRecovery::dismiss()
{
    State& s = state();
    if (s.record.isEmpty())
        return;
    s.record.clear();
    recordChanged();
}

void SettingsRecovery::dismissSavedAgain()
{
    State& s = state();
    if (!s.savedAgain)
        return;
    s.savedAgain = false;
    saveChanged();
}
