#pragma once

// A private PulseAudio server for one test: a null sink of the chosen rate and
// channel count as the only (and so default) output, at 100 % volume, reached
// on a socket in a temporary folder. While it lives, PULSE_SERVER, HOME and
// XDG_RUNTIME_DIR of the test process point there, so nothing touches the
// user's own sound server; the server gets no D-Bus and no display.
//
// playTone() plays a sine into the null sink through pacat; the null sink's
// monitor then carries it, in real time.

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace TestSupport {

// The client environment of a sound server at `server` (a PulseAudio server
// string), with HOME and XDG_RUNTIME_DIR in `folder`.
void pointPulseClientsAt(ScopedEnvironment& environment, const QString& folder, const QString& server);

class PrivatePulseServer
{
public:
    explicit PrivatePulseServer(int sampleRate = 48000, int channels = 2);
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Empty when the server could not be started; error() says why.
    QString server() const { return m_server; }
    QString error() const { return m_error; }

    // Starts playing `seconds` of a sine of `amplitude` on every channel;
    // false when pacat could not be started.
    bool playTone(double frequencyHz, double amplitude, double seconds);
    // Waits until the tone has been played out.
    bool waitForToneEnd(int timeoutMs);

    // Runs pactl against the server and returns its output, empty on failure.
    QString pactl(const QStringList& arguments) const;
    // Streams recording from the server (the monitor captures among them).
    int recordingStreams() const;

private:
    int m_sampleRate;
    int m_channels;
    QTemporaryDir m_folder;
    ScopedEnvironment m_environment;
    QProcess m_daemon;
    std::unique_ptr<QProcess> m_player;
    QString m_server;
    QString m_error;
};

} // namespace TestSupport
