#pragma once

// The commands a test writes to a program variant's standard input, one per
// line, handed to run on the owner's thread as they arrive.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <unistd.h>

#include <functional>

inline void readCommands(QObject* owner, std::function<void(const QByteArray& line)> run)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(input, &QSocketNotifier::activated, owner, [input, run] {
        char buffer[256];
        const ssize_t length = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (length <= 0) {
            input->setEnabled(false);
            return;
        }
        for (const QByteArray& line : QByteArray(buffer, int(length)).split('\n')) {
            if (!line.trimmed().isEmpty())
                run(line.trimmed());
        }
    });
}
