// What the real program tells a user when something they started cannot work,
// on the test's own X server: a keyboard whose nodes are not the user's, Audio
// Sync without a sound server; and the names of the keys, in English and in
// Japanese (tests/apps/zel/UserNoticesMain.cpp drives the window).

#include "ZelProcess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The driver's lines that begin with one of the prefixes, in order.
QStringList linesOf(const QString& out, const QStringList& prefixes)
{
    QStringList found;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        for (const QString& prefix : prefixes) {
            if (line.startsWith(prefix))
                found << line;
        }
    }
    return found;
}

QString runScenario(ZelSandbox& sandbox, const QString& scenario, const QString& language = QString(),
                    const QString& pulseServer = QString())
{
    ZelProcess zel(sandbox, QStringLiteral(ZEL_NOTICES_BINARY));
    zel.setEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    zel.unsetEnvironmentVariable(QStringLiteral("QT_QUICK_BACKEND"));
    zel.setEnvironmentVariable(QStringLiteral("ZEL_NOTICES_SCENARIO"), scenario);
    if (!language.isEmpty())
        zel.setEnvironmentVariable(QStringLiteral("ZEL_NOTICES_LANGUAGE"), language);
    if (!pulseServer.isEmpty()) {
        zel.setEnvironmentVariable(QStringLiteral("ZEL_USE_VIRTUAL_DEVICES"), QStringLiteral("1"));
        zel.setEnvironmentVariable(QStringLiteral("PULSE_SERVER"), pulseServer);
    }
    const QString shots = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
    zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shots.isEmpty() ? sandbox.path() : shots);
    const bool ended = zel.run({}, 180000);
    const QString out = zel.standardOutput();
    if (!ended || zel.exitStatus() != QProcess::NormalExit || zel.exitCode() != 0)
        qWarning().noquote() << "The program did not end well:" << out << zel.standardError().right(4000);
    return out;
}

} // namespace

class tst_ZelNotices : public QObject
{
    Q_OBJECT

private slots:
    // The fake backend refuses the nodes as hidraw refuses them without the
    // udev rules (EACCES; the tests run as root, for whom no real node can be
    // made unreadable). Once the nodes open, the keyboard comes by itself.
    void deviceTheUserMayNotOpen()
    {
        ZelSandbox sandbox;
        const QString out = runScenario(sandbox, QStringLiteral("denied"));
        QCOMPARE(linesOf(out, {"Title: ", "Commands: ", "Listed: "}),
                 (QStringList{"Title: A Vorlan device was found, but you may not open it",
                              "Commands: sudo install -m 644 dist/linux/70-zelmar-hid.rules /etc/udev/rules.d/|"
                              "sudo udevadm control --reload && sudo udevadm trigger",
                              "Listed: V65"}));
    }

    void audioSyncWithoutSoundServer()
    {
        ZelSandbox sandbox;
        QTemporaryDir nothing;
        const QString out = runScenario(sandbox, QStringLiteral("audio"), QString(),
                                        QStringLiteral("unix:") + nothing.filePath(QStringLiteral("no-server")));
        QCOMPARE(linesOf(out, {"Notice: ", "Lighting panel notice: "}),
                 (QStringList{"Notice: The music cannot be heard|No sound server is running (PulseAudio or PipeWire), "
                              "so the sound of this computer cannot be listened to. Start one, then switch Audio "
                              "Sync off and on again.",
                              "Lighting panel notice: 1"}));
    }

    // On User Keys and on Vernil Step the keys carry their names, and the key
    // under the mouse names itself in a tooltip, in the interface language.
    void keysHaveNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << QString()
                                 << QStringList{"Tooltip Actions: Space", "Legend Actions: Space",
                                                "Tooltip SOCD: D", "Legend SOCD: D"};
        QTest::newRow("Japanese") << QStringLiteral("Japanese")
                                  << QStringList{"Tooltip Actions: スペース", "Legend Actions: スペース",
                                                 "Tooltip SOCD: D", "Legend SOCD: D"};
    }
    void keysHaveNames()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        ZelSandbox sandbox;
        const QString out = runScenario(sandbox, QStringLiteral("keys"), language);
        QCOMPARE(linesOf(out, {"Tooltip ", "Legend "}), lines);
    }
};

QTEST_GUILESS_MAIN(tst_ZelNotices)
#include "tst_ZelNotices.moc"
