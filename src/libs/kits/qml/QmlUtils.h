#pragma once

// The "QmlUtils" singleton of the "UtilsQt" QML module: small services the
// interface cannot express in QML itself (file tests, environment, keyboard
// state, colour arithmetic).

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

class QmlUtils : public QObject
{
    Q_OBJECT

public:
    // Files larger than this are never decoded to decide whether they are pictures.
    static constexpr qint64 kMaxImageFileSize = 64 * 1024 * 1024;

    explicit QmlUtils(QObject* parent = nullptr);

    // Whether the local file holds a picture Qt can decode. Only the header is
    // read, so a large or hostile file costs nothing.
    Q_INVOKABLE bool isImage(const QUrl& fileUrl) const;
    // The picture's size, or an invalid size when it is no picture.
    Q_INVOKABLE QSize imageSize(const QUrl& fileUrl) const;
    Q_INVOKABLE QString getEnvironentVariable(const QString& name) const;
    // The keyboard modifiers held now (Qt::KeyboardModifiers).
    Q_INVOKABLE int keyModifiers() const;
    Q_INVOKABLE QColor colorChangeAlpha(const QColor& color, qreal alpha) const;
    Q_INVOKABLE qreal bound(qreal minimum, qreal value, qreal maximum) const;
};
