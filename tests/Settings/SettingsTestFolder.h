#pragma once

// Gives each test its own user configuration folder, so that no test reads or
// writes the real settings and tests running side by side do not meet.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

class SettingsTestFolder
{
public:
    SettingsTestFolder() : m_home(std::make_unique<QTemporaryDir>())
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
        QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
        qputenv("XDG_CONFIG_HOME", m_home->path().toLocal8Bit());
    }

    // Where the settings files live; not created until something writes there.
    QString folder() const { return m_home->path() + QStringLiteral("/Vorlan/ZEL"); }
    QString path(const QString& fileName) const { return folder() + QLatin1Char('/') + fileName; }
    QString home() const { return m_home->path(); }

    void writeFile(const QString& fileName, const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        QFile file(path(fileName));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    QByteArray readFile(const QString& fileName) const
    {
        QFile file(path(fileName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // const, so that chained look-ups read rather than insert.
    const QJsonObject readObject(const QString& fileName) const { return QJsonDocument::fromJson(readFile(fileName)).object(); }

    QStringList keptAside(const QString& fileName) const
    {
        return QDir(folder()).entryList({fileName + QStringLiteral(".broken-*")}, QDir::Files);
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};
