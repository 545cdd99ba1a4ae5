#include "audio/PrivatePulseServer.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace TestSupport {

void pointPulseClientsAt(ScopedEnvironment& environment, const QString& folder, const QString& server)
{
    environment.set("HOME", folder.toLocal8Bit());
    environment.set("XDG_RUNTIME_DIR", folder.toLocal8Bit());
    environment.set("PULSE_RUNTIME_PATH", (folder + "/runtime").toLocal8Bit());
    environment.set("PULSE_SERVER", server.toLocal8Bit());
}

PrivatePulseServer::PrivatePulseServer(int sampleRate, int channels)
    : m_sampleRate(sampleRate)
    , m_channels(channels)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString folder = m_folder.path();
    const QString socket = folder + "/native";
    const QString server = "unix:" + socket;
    pointPulseClientsAt(m_environment, folder, server);

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder + "/no-bus");
    environment.insert("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + folder + "/no-bus");
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setWorkingDirectory(folder);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_daemon.setStandardOutputFile(QProcess::nullDevice());
    m_daemon.setProgram(QStringLiteral("pulseaudio"));
    m_daemon.setArguments({
        "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no",
        "--high-priority=no", "--disable-shm=yes", "--log-target=stderr", "--log-level=error",
        "-L", QString("module-null-sink sink_name=zel_test rate=%1 channels=%2 format=float32le").arg(sampleRate).arg(channels),
        "-L", QString("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
    });
    m_daemon.start();
    if (!m_daemon.waitForStarted(5000)) {
        m_error = "pulseaudio did not start: " + m_daemon.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (pactl({"info"}).isEmpty()) {
        if (m_daemon.state() == QProcess::NotRunning || waited.elapsed() > 10000) {
            m_error = QStringLiteral("pulseaudio did not answer");
            return;
        }
        QThread::msleep(20);
    }
    pactl({"set-sink-volume", "zel_test", "100%"});
    m_server = server;
}

PrivatePulseServer::~PrivatePulseServer()
{
    if (m_player && m_player->state() != QProcess::NotRunning) {
        m_player->kill();
        m_player->waitForFinished(3000);
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(3000);
        }
    }
}

bool PrivatePulseServer::playTone(double frequencyHz, double amplitude, double seconds)
{
    const int frames = int(seconds * m_sampleRate);
    QByteArray samples(int(sizeof(float)) * frames * m_channels, Qt::Uninitialized);
    auto* out = reinterpret_cast<float*>(samples.data());
    for (int i = 0; i < frames; ++i) {
        const float value = float(amplitude * std::sin(2.0 * M_PI * frequencyHz * i / m_sampleRate));
        for (int c = 0; c < m_channels; ++c)
            *out++ = value;
    }
    m_player = std::make_unique<QProcess>();
    m_player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_player->setProgram(QStringLiteral("pacat"));
    m_player->setArguments({"--playback", "--raw", "--server=" + m_server, "--device=zel_test",
                            "--format=float32le", QString("--rate=%1").arg(m_sampleRate),
                            QString("--channels=%1").arg(m_channels), "--volume=65536"});
    m_player->start();
    if (!m_player->waitForStarted(5000))
        return false;
    m_player->write(samples);
    m_player->closeWriteChannel();
    return true;
}

bool PrivatePulseServer::waitForToneEnd(int timeoutMs)
{
    if (!m_player)
        return false;
    // waitForFinished() answers false for a player that has already ended, as it
    // has when the test took longer than the tone to get here.
    if (m_player->state() != QProcess::NotRunning && !m_player->waitForFinished(timeoutMs))
        return false;
    return m_player->exitStatus() == QProcess::NormalExit && m_player->exitCode() == 0;
}

QString PrivatePulseServer::pactl(const QStringList& arguments) const
{
    QProcess process;
    process.setProgram(QStringLiteral("pactl"));
    process.setArguments(QStringList{"--server=unix:" + m_folder.path() + "/native"} + arguments);
    process.start();
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return output.isEmpty() ? QStringLiteral("\n") : output;
}

int PrivatePulseServer::recordingStreams() const
{
    return pactl({"list", "short", "source-outputs"}).split('\n', Qt::SkipEmptyParts).size();
}

} // namespace TestSupport
