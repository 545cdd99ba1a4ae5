#pragma once

// The stored form of the display pictures (category Display, app-wide):
//   ImagesData {"bootImages": [ImageEntry], "backgroundImages": [ImageEntry]}
//   ImageEntry {"data": text, "id": text}
// and the older per-device form, read once to migrate it:
//   LegacyDeviceImages {"bootImages": [text], "backgroundImages": [text]}
// All version 0.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// One picture: its data URL and a unique id made when it was added.
struct ImageEntry
{
    QString data;
    QString id;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ImageEntry readJsonContent(const QJsonValue& content, quint8 version);
};

struct ImagesData
{
    QList<ImageEntry> bootImages;
    QList<ImageEntry> backgroundImages;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ImagesData readJsonContent(const QJsonValue& content, quint8 version);
};

struct LegacyDeviceImages
{
    QList<QString> bootImages;
    QList<QString> backgroundImages;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static LegacyDeviceImages readJsonContent(const QJsonValue& content, quint8 version);
};
