#pragma once

// Stand-ins for a chip vendor's updater program, served to the firmware update
// as its ".exe" file.
//
// script(): a shell script that appends how it ran (its process id, path, mode
// and its folder's mode) to a record file, prints the lines asked for, then
// exits with a code, crashes, or keeps running (optionally deaf to SIGTERM).
//
// windowProgram(): the bytes of zel_stand_in_updater, a Qt Widgets program with
// the updater's window ("USB DFU-1.0.2.5-120": "Update now", "update",
// "Updater settings") on the accessibility bus; it prints "pressed: <text>" per
// press and, once "Update now" was pressed, "07 01", then exits.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace StandInUpdater {

struct Script
{
    enum class End {
        Exit,     // with exitCode
        Crash,    // killed by SIGSEGV
        KeepRunning,
    };

    struct Line
    {
        int afterMs = 0; // waited before the line
        QString text;
    };

    QString recordFile; // empty: records nothing
    QList<Line> lines;  // printed first, in order
    End end = End::Exit;
    int exitCode = 0;
    bool ignoreTerminate = false;
};

QByteArray script(const Script& script);

// One run of a script, as its record file tells it.
struct Record
{
    qint64 pid = 0;
    QString path;
    QString mode;
    QString folderMode;
};
QList<Record> readRecords(const QString& recordFile);

QString windowProgramPath();
QByteArray windowProgram();

} // namespace StandInUpdater
