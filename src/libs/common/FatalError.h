#pragma once

#include <QString>

// Ends the process after an error it cannot go on from: writes the text to
// stderr, shows it in an error box when the process is windowed (no terminal,
// a real display), then leaves through std::exit(1), so static objects are
// destroyed. Logs nothing: a caller that wants a log line writes it first.
[[noreturn]] void showFatalErrorAndExit(const QString& text);
