#pragma once

// Edits of stored JSON the way a person edits a file by hand: one place
// replaced, and a hashed envelope's hash made to match again, as the program
// hashes it (Qt's qHash of the content with seed 0; 2^31 and more as decimal
// text).

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// value with what lies at path (object keys, array indexes as numbers) replaced.
inline QJsonValue replacedAt(const QJsonValue& value, QStringList path, const QJsonValue& with)
{
    if (path.isEmpty())
        return with;
    const QString step = path.takeFirst();
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        const int index = step.toInt();
        array[index] = replacedAt(array.at(index), path, with);
        return array;
    }
    QJsonObject object = value.toObject();
    object[step] = replacedAt(object.value(step), path, with);
    return object;
}

// A hashed envelope {"hash", "content"} with its hash made to match its content.
inline QJsonValue withMatchingHash(const QJsonValue& stored)
{
    const quint32 hash = qHash(stored[QLatin1String("content")], 0u);
    const QJsonValue written = hash < 0x80000000u ? QJsonValue(qint64(hash)) : QJsonValue(QString::number(hash));
    return replacedAt(stored, {QStringLiteral("hash")}, written);
}
