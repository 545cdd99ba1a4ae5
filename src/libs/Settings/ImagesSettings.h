#pragma once

// The pictures the user has prepared for device displays: boot animations and
// background pictures. The lists are app-wide (every device with a display, in
// every profile, offers the same pictures) and kept in the settings store under
// Display, which has its own file because the data texts are large.
//
// A picture is kept as a data URL ("data:image/webp;base64,..." for a
// background, "data:image/gif;base64,..." for a boot animation) with a unique id.
// A picked file is decoded in the limited decoding process and encoded by the
// program (ImageUtils) on the picture threads, never on the interface's; a
// file refused there adds nothing. Main thread only.

#include "Settings/ImagesData.h"
#include "kits/futures/Promise.h"
#include "kits/singleton/Singleton.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class ImagesSettings : public QObject, public SingletonGlobal<ImagesSettings>
{
    Q_OBJECT
    Q_PROPERTY(QStringList bootImages READ bootImages NOTIFY bootImagesChanged)
    Q_PROPERTY(QStringList backgroundImages READ backgroundImages NOTIFY backgroundImagesChanged)

public:
    // Loads the lists from the settings store, migrating the older per-device form.
    ImagesSettings();
    ~ImagesSettings() override;

    // Crop: the rectangle to cut, or an empty one to cut nothing. Size: the
    // device display's. The future gives the new picture's data, or an empty
    // text on failure; it is cancelled when the service ends first.
    QFuture<QString> addBackgroundImage(const QUrl& url, const QSize& size, const QRect& crop);

    // A GIF animation is encoded again, its frames cut when a crop is given and
    // scaled to the size; any other picture becomes a GIF of the still picture.
    // The future gives the new animation's data, an empty text when it could
    // not be made, or is cancelled when a newer request or the service's end
    // supersedes it; a superseded request adds nothing.
    QFuture<QString> addBootImage(const QUrl& url, const QSize& size, const QRect& crop);

    // An index outside the list removes nothing; the list is saved and signalled all the same.
    void removeBackgroundImage(int index);
    void removeBootImage(int index);

    // Empty outside the list.
    QString backgroundImageId(int index) const;
    // -1 for an empty or unknown id.
    int indexOfBackgroundImage(const QString& id) const;

    // The id of the first boot animation with this data, and the data of the
    // one with this id; empty where there is none.
    QString bootImageIdOf(const QString& data) const;
    QString bootImageData(const QString& id) const;

    QStringList bootImages() const;
    QStringList backgroundImages() const;

    // The future of the latest boot request; finished with an empty text before the first.
    QFuture<QString> pendingBootImage() const;

signals:
    void bootImagesChanged(const QStringList& bootImages);
    void backgroundImagesChanged(const QStringList& backgroundImages);

private:
    void loadSettings();
    void migrateLegacyDeviceImages();
    void saveSettings();
    void acceptBootImage(const QString& data, UtilsQt::Promise<QString> promise);

    QList<ImageEntry> m_bootImages;
    QList<ImageEntry> m_backgroundImages;
    UtilsQt::Promise<QString> m_pendingBootImage;
};
