#pragma once

// The programs linked to the profile being edited in the profile dialog, as a
// list model under the root-context name "AppsModel". The dialog fills appList
// when it opens and reads it back when it is accepted.
//
// A program can be linked when it is one the platform runs: on Windows a file
// ending in ".exe", elsewhere a regular file with execute permission.
//
// Main thread only.

#include "kits/singleton/Singleton.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QUrl>

class ProfilesAppModel : public QAbstractListModel, public Singleton<ProfilesAppModel>
{
    Q_OBJECT
    Q_PROPERTY(QStringList appList READ appList WRITE setAppList NOTIFY appListChanged)

public:
    enum Role {
        NameRole = Qt::UserRole, // 256
        IconRole,
        PathRole,
        ExistsRole,
    };
    Q_ENUM(Role)

    static constexpr const char* kContextName = "AppsModel";
    static constexpr int kIconSize = 38;

    ProfilesAppModel();
    ~ProfilesAppModel() override;

    QStringList appList() const { return m_appList; }
    // Replaces the list with a model reset; emits no appListChanged.
    void setAppList(const QStringList& appList);

    // Adds an executable file at the end; anything else is ignored.
    Q_INVOKABLE void append(const QUrl& path);
    Q_INVOKABLE void remove(int index);
    // The upper-case base name of the path when the list holds it exactly, else empty.
    Q_INVOKABLE QString getAppNameIfExists(const QUrl& path) const;
    Q_INVOKABLE bool compareLists(const QStringList& newList) const;

    // The file dialog's name filter for programs to link, and the test of the
    // file the user chose.
    Q_INVOKABLE QString linkNameFilter() const;
    Q_INVOKABLE bool isLinkableApplication(const QUrl& path) const;

    // The name shown for a program: its file name up to the first ".", in upper case.
    static QString displayName(const QString& path);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void appListChanged(QStringList appList);

private:
    QString iconOf(const QString& path) const;

    QStringList m_appList;
};
