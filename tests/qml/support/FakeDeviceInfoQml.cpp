#include "FakeDeviceInfoQml.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

FakeDeviceInfoQml::FakeDeviceInfoQml(QObject* parent) : QObject(parent) {}

QString FakeDeviceInfoQml::getLayoutName(int) const
{
    return QStringLiteral("ANSI-US");
}

QString FakeDeviceInfoQml::getLayoutDisplayName(int) const
{
    return QStringLiteral("ANSI");
}

int FakeDeviceInfoQml::getKeysLayout(int) const
{
    return 0;
}

bool FakeDeviceInfoQml::neKeyInfoLists(const QList<DeviceKeys::Info>& a, const QList<DeviceKeys::Info>& b)
{
    ++m_comparisons;
    return a != b;
}

bool FakeDeviceInfoQml::loadLayout(const QUrl& file)
{
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the layout %s", qPrintable(file.toString()));
        return false;
    }
    const QJsonObject layout = QJsonDocument::fromJson(input.readAll()).object();
    m_modelName = layout.value(QStringLiteral("modelName")).toString();
    m_modelPictureScale = layout.value(QStringLiteral("modelPictureScale")).toDouble();
    emit modelNameChanged();
    emit modelPictureChanged();
    return takeLayout(QJsonDocument(layout).toJson());
}

bool FakeDeviceInfoQml::setLayoutText(const QString& json)
{
    return takeLayout(json.toUtf8());
}

bool FakeDeviceInfoQml::takeLayout(const QByteArray& json)
{
    QList<DeviceKeys::Info> keys;
    try {
        for (const QJsonValue& key : QJsonDocument::fromJson(json).object().value(QStringLiteral("keysInfo")).toArray())
            keys.append(DeviceKeys::Info::fromJson(key));
    } catch (const std::exception& error) {
        qWarning("Bad layout: %s", error.what());
        return false;
    }
    m_keysInfo = keys;
    emit keysInfoChanged();
    return true;
}
