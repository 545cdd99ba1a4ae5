#include "Settings/SettingsRecovery.h"

#include "Settings/Settings.h"

#include <QFileInfo>
#include <QVariantMap>

QList<SettingsRecovery::KeptAside>& SettingsRecovery::record()
{
    static QList<KeptAside> entries;
    return entries;
}

QList<SettingsRecovery*>& SettingsRecovery::views()
{
    static QList<SettingsRecovery*> live;
    return live;
}

void SettingsRecovery::changed()
{
    for (SettingsRecovery* view : views())
        emit view->keptAsideChanged();
}

void SettingsRecovery::note(const KeptAside& entry)
{
    if (record().contains(entry))
        return;
    record().append(entry);
    changed();
}

const QList<SettingsRecovery::KeptAside>& SettingsRecovery::noted()
{
    return record();
}

void SettingsRecovery::forget()
{
    if (record().isEmpty())
        return;
    record().clear();
    changed();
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
    for (const KeptAside& kept : record()) {
        entries.append(QVariantMap{{QStringLiteral("file"), kept.file},
                                   {QStringLiteral("fileName"), QFileInfo(kept.file).fileName()},
                                   {QStringLiteral("key"), kept.key},
                                   {QStringLiteral("keptAs"), kept.keptAs},
                                   {QStringLiteral("part"), kept.part},
                                   {QStringLiteral("device"), kept.device},
                                   {QStringLiteral("reason"), kept.reason}});
    }
    return entries;
}

QString SettingsRecovery::settingsFile() const
{
    const Settings* settings = Settings::instance();
    return settings ? settings->settingsFilePath() : QString();
}
