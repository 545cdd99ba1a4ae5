#pragma once

// The "QmlUtils" object of the UtilsQt QML module: what the interface needs
// from the native side about its window, the environment and files.

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

class QmlUtils : public QObject
{
    Q_OBJECT

public:
    explicit QmlUtils(QObject* parent = nullptr);

    // Restores a minimised or hidden window and brings it to the front.
    Q_INVOKABLE static void showWindow(QObject* window);
    // The spelling is the interface's. An unset variable gives an empty text.
    Q_INVOKABLE static QString getEnvironentVariable(const QString& name);

    // A local ("file:") or compiled-in ("qrc:") file exists; for views that a
    // build may not carry.
    Q_INVOKABLE static bool fileExists(const QUrl& url);
    Q_INVOKABLE static bool isImage(const QUrl& url);
    // An invalid size when the file is no readable picture.
    Q_INVOKABLE static QSize imageSize(const QUrl& url);
    Q_INVOKABLE static double bound(double minimum, double value, double maximum);
};
