#pragma once

// The "QmlUtils" object of the UtilsQt QML module: colour helpers shared by the
// key styles and the interface, the keyboard modifiers currently held, and
// cursors of items (a MouseArea knows only the standard shapes).

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QQuickItem;

class QmlUtils : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int keyModifiers READ keyModifiers NOTIFY keyModifiersChanged)

public:
    explicit QmlUtils(QObject* parent = nullptr);
    ~QmlUtils() override;

    // The same colour in its own model with the alpha replaced; invalid stays invalid.
    Q_INVOKABLE static QColor colorChangeAlpha(const QColor& color, double alpha);
    // A livelier variant of a colour: a translucent colour gains alpha (factor / 2);
    // an opaque-ish one is shifted by factor / 2 in HSV (dark ones lightened, pale
    // ones saturated, saturated ones paled) and gains alpha towards 1.
    Q_INVOKABLE static QColor colorMakeAccent(const QColor& color, double factor);

    // Whether a URL names a picture file by its suffix (an empty URL does not).
    Q_INVOKABLE static bool isImageUrl(const QUrl& url);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setKeyModifiers(int modifiers);

    int m_keyModifiers = 0;
};
