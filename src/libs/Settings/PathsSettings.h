#pragma once

// The folder each file dialog of the interface opens in: where the user last
// picked a file of that kind, at first a standard folder of the user.
//
// Stored app-wide under Paths as a hashed envelope, version 0, whose content is
//   [{"key": <PathType name>, "value": <folder>}, ...]
// in ascending key order. A stored number is read as the kind of that value;
// entries of no known kind are skipped with a warning. Stored data that cannot be read brings back the
// default folders at once (the unreadable value is kept aside by the store).
// Main thread only.

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

class PathsSettings : public QObject
{
    Q_OBJECT

public:
    // Stored by name.
    enum PathType {
        FavoriteColors = 0,       // colour picker: export and import of favourite colours
        ProfilesExportImport = 1, // profiles menu: export and import
        ProfilesImages = 2,       // profiles menu: profile pictures
        ProfilesAppLinks = 3,     // profile dialog: linked programs
        ScreenImages = 4,         // display panel: device display images
        Sounds = 5,               // sound panel: custom key sounds
        Default = 6,
    };
    Q_ENUM(PathType)

    explicit PathsSettings(QObject* parent = nullptr);

    // The folder remembered for the kind as a local-file URL; the documents
    // folder for a kind without one.
    Q_INVOKABLE QUrl getFolder(PathsSettings::PathType type) const;
    // Where a file dialog of the kind opens: the remembered folder while it
    // is there, else the usual folder of such files (the pictures folder for
    // pictures, the music folder for sounds, the documents folder for the
    // rest) while that is there, else the home folder. A fresh home may have
    // none of the usual folders, and a remembered one may have gone.
    Q_INVOKABLE QUrl openingFolder(PathsSettings::PathType type) const;
    // Remembers the folder of a local-file URL. An invalid or non-local URL, a
    // value that is no kind, or the folder already remembered, changes nothing.
    Q_INVOKABLE void setFolder(PathsSettings::PathType type, const QUrl& url);

private:
    // The folders every kind starts with, computed once per process.
    static const QMap<int, QString>& defaultFolders();

    void load();
    void save();

    QMap<int, QString> m_folders;
};
