#pragma once

// The "QmlUtils" object of the UtilsQt QML module: what the interface cannot
// express in QML itself — its window, the environment, files and pictures,
// colour arithmetic, the keyboard modifiers held, and cursors of items (a
// MouseArea knows only the standard shapes).

#include <QColor>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>

class QQuickItem;

class QmlUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int keyModifiers READ keyModifiers NOTIFY keyModifiersChanged)

public:
    explicit QmlUtils(QObject* parent = nullptr);
    ~QmlUtils() override;

    // The file a URL names: local files come as file: URLs, compiled-in ones
    // as qrc: URLs (":/..."); empty for any other.
    static QString pathOf(const QUrl& url);

    // Restores a minimised or hidden window and brings it to the front.
    Q_INVOKABLE static void showWindow(QObject* window);
    // What the window's screen leaves to windows (without panels and docks),
    // in the screen's coordinates; an empty rectangle without a window or screen.
    Q_INVOKABLE static QRect availableGeometry(QObject* window);
    // The spelling is the interface's. An unset variable gives an empty text.
    Q_INVOKABLE static QString getEnvironentVariable(const QString& name);
    // Puts the text on the system clipboard.
    Q_INVOKABLE static void clipboardSetText(const QString& text);

    // A local ("file:") or compiled-in ("qrc:") file exists; for views that a
    // build may not carry.
    Q_INVOKABLE static bool fileExists(const QUrl& url);
    // The folder a file dialog opens in: the given local folder while it
    // exists, else the home folder (never the program's working folder).
    Q_INVOKABLE static QUrl existingFolderOrHome(const QUrl& folder);
    // Whether a local file holds a picture the program takes: it is decoded in
    // the limited decoding process, away from the interface's thread, and the
    // answer comes as imageChecked with the number returned here, always on a
    // later turn of the event loop (never within this call, before the caller
    // has kept the number), with why the file was refused. The crop dialog and
    // the conversion then use that decoding (every frame of an animation when
    // animation is set) without decoding the file again.
    Q_INVOKABLE int checkImage(const QUrl& url, bool animation);
    // A picture file dialog opens: the picture decoder gets ready meanwhile
    // (PictureIntake::expectPicture).
    Q_INVOKABLE static void expectImage();
    // What the last check of the file found, without decoding anything: false
    // (an invalid size) before a check and for a file that is no picture.
    Q_INVOKABLE static bool isImage(const QUrl& url);
    Q_INVOKABLE static QSize imageSize(const QUrl& url);
    // Whether a URL names a picture file by its suffix (an empty URL does not).
    Q_INVOKABLE static bool isImageUrl(const QUrl& url);

    Q_INVOKABLE static double bound(double minimum, double value, double maximum);
    // The same colour in its own model with the alpha replaced; invalid stays invalid.
    Q_INVOKABLE static QColor colorChangeAlpha(const QColor& color, double alpha);
    // A livelier variant of a colour: a translucent colour gains alpha (factor / 2);
    // an opaque-ish one is shifted by factor / 2 in HSV (dark ones lightened, pale
    // ones saturated, saturated ones paled) and gains alpha towards 1.
    Q_INVOKABLE static QColor colorMakeAccent(const QColor& color, double factor);

    // Qt::KeyboardModifiers as last seen on a key, button or wheel event of the
    // application.
    int keyModifiers() const;

    Q_INVOKABLE static void setItemCursorShape(QQuickItem* item, int shape);
    // The picture path may be a "qrc:" URL or a resource path.
    Q_INVOKABLE static void setItemPixmapCursor(QQuickItem* item, const QString& picture, int hotX, int hotY);
    Q_INVOKABLE static void unsetItemCursor(QQuickItem* item);
    // The item's cursor shape (Qt::BitmapCursor for a picture), for tests and checks.
    Q_INVOKABLE static int itemCursorShape(QQuickItem* item);

signals:
    void keyModifiersChanged();
    // problem: why the file is no picture the program takes; empty when it is one.
    void imageChecked(int request, bool isImage, const QString& problem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setKeyModifiers(int modifiers);

    int m_keyModifiers = 0;
    int m_imageChecks = 0;
};
