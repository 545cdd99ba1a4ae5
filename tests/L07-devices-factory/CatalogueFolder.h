#pragma once

// A catalogue tree on disk for tests: one folder per model with its devices.json.
//
//   CatalogueFolder folder;
//   folder.addModel("K75", R"([{"id": ...}])");
//   DevicesInfoCollection catalogue(folder.root());

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class CatalogueFolder
{
public:
    QString root() const { return m_dir.path(); }

    void addModel(const QString& model, const QByteArray& devicesJson)
    {
        QDir(m_dir.path()).mkpath(model);
        QFile file(m_dir.filePath(model + QStringLiteral("/devices.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(devicesJson) != devicesJson.size())
            qFatal("cannot write the test catalogue");
    }

    void addEmptyFolder(const QString& model) { QDir(m_dir.path()).mkpath(model); }

private:
    QTemporaryDir m_dir;
};
