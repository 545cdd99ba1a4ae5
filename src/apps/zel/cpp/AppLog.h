#pragma once

#include <QString>

// The process-wide log of the program: threshold from the number of -v, the
// console, and the --logs file when one is named. A file that cannot be opened
// is reported on the console and the program goes on without it.
void setUpAppLog(int verboseCount, const QString& logsPath);

// Restores Qt's own message handler and drops every sink, closing the file.
void tearDownAppLog();
