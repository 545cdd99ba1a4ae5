#include "updater/StandInUpdater.h"

#include <QFile>

namespace StandInUpdater {

namespace {

// Single-quoted for the shell.
QByteArray quoted(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\'', "'\\''");
    return '\'' + bytes + '\'';
}

} // namespace

QByteArray script(const Script& script)
{
    QByteArray text = "#!/bin/sh\n";
    if (script.ignoreTerminate)
        text += "trap '' TERM\n";
    if (!script.recordFile.isEmpty()) {
        text += "echo \"pid=$$ path=$0 mode=$(stat -c %a \"$0\") folderMode=$(stat -c %a \"$(dirname \"$0\")\")\" >> " +
                quoted(script.recordFile) + "\n";
    }
    for (const Script::Line& line : script.lines) {
        if (line.afterMs > 0)
            text += "sleep " + QByteArray::number(line.afterMs / 1000.0, 'f', 3) + "\n";
        text += "echo " + quoted(line.text) + "\n";
    }
    switch (script.end) {
    case Script::End::Exit:
        text += "exit " + QByteArray::number(script.exitCode) + "\n";
        break;
    case Script::End::Crash:
        text += "kill -SEGV $$\nsleep 5\n";
        break;
    case Script::End::KeepRunning:
        // Short sleeps, so nothing outlives the script for long once it is killed.
        text += "while :; do sleep 0.05; done\n";
        break;
    }
    return text;
}

QList<Record> readRecords(const QString& recordFile)
{
    QList<Record> records;
    QFile file(recordFile);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        Record record;
        // The path is a temporary folder's: no spaces in it.
        for (const QByteArray& field : line.split(' ')) {
            const int equals = field.indexOf('=');
            const QByteArray key = field.left(equals);
            const QString value = QString::fromUtf8(field.mid(equals + 1));
            if (key == "pid")
                record.pid = value.toLongLong();
            else if (key == "path")
                record.path = value;
            else if (key == "mode")
                record.mode = value;
            else if (key == "folderMode")
                record.folderMode = value;
        }
        records.append(record);
    }
    return records;
}

QString windowProgramPath()
{
    return QStringLiteral(ZEL_STAND_IN_UPDATER_PATH);
}

QByteArray windowProgram()
{
    QFile file(windowProgramPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace StandInUpdater
