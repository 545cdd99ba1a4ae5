#include "Settings/JsonFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

JsonFile::ReadResult JsonFile::read(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {file.exists() ? ReadStatus::CannotOpen : ReadStatus::Missing, {}};
    if (maxBytes >= 0 && !file.isSequential() && file.size() > maxBytes)
        return {ReadStatus::TooLarge, {}};
    const QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    file.close();
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return {ReadStatus::TooLarge, {}};

    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {ReadStatus::Unparsable, {}};
    return {ReadStatus::Ok, document};
}

JsonFile::WriteStatus JsonFile::writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteStatus::CannotOpen;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit(); // discards the temporary file
        return WriteStatus::WriteFailed;
    }
    return file.commit() ? WriteStatus::Ok : WriteStatus::WriteFailed;
}

QString JsonFile::keepAside(const QString& path)
{
    const QString stem = path + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    return QFile::rename(path, target) ? target : QString();
}
