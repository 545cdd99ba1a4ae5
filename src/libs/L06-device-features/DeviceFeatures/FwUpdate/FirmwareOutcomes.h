#pragma once

// How the firmware updates ended, for the window: the entry that knows an
// update failed may be one the window does not show (the device came back as
// another entry), or one that is going away (the device was unplugged in the
// middle of its update, or never came back), so every end is said here, once,
// whichever entry learnt it.
//
// A failure carries its reason, as the user reads it, and whether the image
// itself is the cause: a device took all of it and did not start it, or the
// image was refused before anything was sent. Repeating the update with the
// same image then fails the same way.
//
// A confirmation carries the version the device came back running, and
// whether the user had been told the update failed (the device came back after
// its window, say): then the window says it went through after all.
//
// Main thread only; the program's one instance lives for its run.

#include <QObject>
#include <QString>

class FirmwareOutcomes : public QObject
{
    Q_OBJECT

public:
    static FirmwareOutcomes& instance();

    void reportFailure(const QString& model, const QString& reason, bool imageAtFault);
    void reportConfirmed(const QString& model, const QString& version, bool failureSaid);

signals:
    void updateFailed(const QString& model, const QString& reason, bool imageAtFault);
    void updateConfirmed(const QString& model, const QString& version, bool failureSaid);

private:
    FirmwareOutcomes() = default;
};
