// What the real program tells a user when something they started cannot work,
// on the test's own X server: a keyboard whose nodes are not the user's, Audio
// Sync without a sound server; the names of the keys, in English and in
// Japanese; keys painted and unpainted on Custom lighting, the latter under a
// window manager; and a picture the decoder works on for seconds and then
// refuses (tests/apps/zel/UserNoticesMain.cpp drives the window).

#include "support/JsonEdits.h"
#include "ZelProcess.h"
#include "desktop/XTestInput.h"
#include "desktop/XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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

// The driven program as a package installs it, below prefix: lib/zelmar/
// holds it with the build's packs and translations beside it, and the udev
// rules lie in lib/udev/rules.d. Empty when it could not be laid out.
QString installedProgram(const QString& prefix)
{
    const QFileInfo built(QStringLiteral(ZEL_NOTICES_BINARY));
    const QDir programDir(prefix + QStringLiteral("/lib/zelmar"));
    const QString rules = prefix + QStringLiteral("/lib/udev/rules.d/70-zelmar-hid.rules");
    const QString program = programDir.filePath(built.fileName());
    if (!QDir().mkpath(programDir.path()) || !QDir().mkpath(QFileInfo(rules).path())
        || !QFile::copy(QStringLiteral(ZEL_RULES_FILE), rules) || !QFile::copy(built.filePath(), program))
        return {};
    for (const QFileInfo& entry : built.dir().entryInfoList({QStringLiteral("*.rcc"), QStringLiteral("*.qm"),
                                                             QStringLiteral("translations")})) {
        if (!QFile::link(entry.absoluteFilePath(), programDir.filePath(entry.fileName())))
            return {};
    }
    return program;
}

// The driver's output, and what went wrong when the program did not end
// normally with exit code 0 (a stage not reached ends it with 1).
struct Run
{
    QString out;
    QString problem;
    // What the interface's files warned of (a script error among them), one line each.
    QStringList qmlWarnings;
};

// With wrapper, the program runs through it: wrapper's first member is run
// with the rest and then the program as its arguments.
Run runScenario(ZelSandbox& sandbox, const QString& scenario, const QString& language = QString(),
                const QString& pulseServer = QString(), const QString& program = QString(),
                const QString& model = QString(), const QStringList& environment = QStringList(),
                const QStringList& wrapper = QStringList())
{
    const QString binary = program.isEmpty() ? QStringLiteral(ZEL_NOTICES_BINARY) : program;
    ZelProcess zel(sandbox, wrapper.isEmpty() ? binary : wrapper.first());
    for (const QString& variable : environment)
        zel.setEnvironmentVariable(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    if (!model.isEmpty())
        zel.setEnvironmentVariable(QStringLiteral("ZEL_NOTICES_MODEL"), model);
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
    const bool ended = zel.run(wrapper.isEmpty() ? QStringList() : wrapper.mid(1) + QStringList{binary}, 180000);
    Run run{zel.standardOutput(), {},
            zel.logLines().filter(QStringLiteral("[Warn    ]")).filter(QStringLiteral("qrc:/"))};
    if (!ended || zel.exitStatus() != QProcess::NormalExit || zel.exitCode() != 0) {
        const QString why = !ended ? QStringLiteral("did not end in time")
                            : zel.exitStatus() != QProcess::NormalExit
                                ? QStringLiteral("crashed")
                                : QStringLiteral("ended with exit code %1").arg(zel.exitCode());
        // The test's message is cut short: the program's own words go to the log.
        qWarning().noquote() << run.out << zel.standardError().right(4000);
        run.problem = QStringLiteral("The program %1").arg(why);
    }
    return run;
}

// Root reads and writes every file, whatever its mode: run as root, the
// program runs through setpriv without the capabilities that let it, so that
// the modes hold for it as for a user. Run as a user, it runs as it is.
QStringList asAUser()
{
    if (::geteuid() != 0)
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--bounding-set"), QStringLiteral("-dac_override,-dac_read_search"),
            QStringLiteral("--")};
}

// The lines of the set-aside dialog's entries, without their prefix.
QStringList setAsideEntries(const QString& out)
{
    QStringList entries;
    for (const QString& line : linesOf(out, {"Set aside "})) {
        if (line.startsWith(QLatin1String("Set aside ")) && line.at(10).isDigit())
            entries << line.section(QStringLiteral(": "), 1);
    }
    return entries;
}

} // namespace

// The settings folder of the program in a sandbox.
QString settingsFolder(const ZelSandbox& sandbox)
{
    return sandbox.filePath(QStringLiteral("config/Vorlan/ZEL"));
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class tst_ZelNotices : public QObject
{
    Q_OBJECT

private slots:
    // The fake backend refuses the nodes as hidraw refuses them without the
    // udev rules (EACCES; the tests run as root, for whom no real node can be
    // made unreadable). Once the nodes open, the keyboard comes by itself.
    // Run from the build, the commands are the README's, in the source folder;
    // installed, they take the rules that came with the program, wherever
    // that is.
    void deviceTheUserMayNotOpen_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("build") << false;
        QTest::newRow("installed") << true;
    }
    void deviceTheUserMayNotOpen()
    {
        QFETCH(bool, installed);
        ZelSandbox sandbox;
        QString program;
        QString explanation = QStringLiteral(
            "Explanation: Its USB connection belongs to another user: the udev rules that give it to you are not "
            "installed or not applied yet. Install them with these two commands in a terminal, in the folder of the "
            "program's source code; the device then appears by itself.");
        QString install = QStringLiteral("sudo install -m 644 dist/linux/70-zelmar-hid.rules /etc/udev/rules.d/");
        if (installed) {
            const QString prefix = sandbox.path() + QStringLiteral("/Ann O'Neil's programs");
            program = installedProgram(prefix);
            QVERIFY(!program.isEmpty());
            explanation = QStringLiteral(
                "Explanation: Its USB connection belongs to another user: the udev rules that give it to you are not "
                "installed or not applied yet. Install them with these two commands in a terminal; the device then "
                "appears by itself.");
            QString quoted = prefix + QStringLiteral("/lib/udev/rules.d/70-zelmar-hid.rules");
            quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
            install = QStringLiteral("sudo install -m 644 '%1' /etc/udev/rules.d/").arg(quoted);
        }
        const Run run = runScenario(sandbox, QStringLiteral("denied"), QString(), QString(), program);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        const QString& out = run.out;
        QCOMPARE(linesOf(out, {"Title: ", "Explanation: ", "Commands: ", "Listed: "}),
                 (QStringList{"Title: A Vorlan device was found, but you may not open it", explanation,
                              QStringLiteral("Commands: ") + install
                                  + QStringLiteral("|sudo udevadm control --reload && sudo udevadm trigger"),
                              "Listed: V65"}));
    }

    void audioSyncWithoutSoundServer()
    {
        ZelSandbox sandbox;
        QTemporaryDir nothing;
        const Run run = runScenario(sandbox, QStringLiteral("audio"), QString(),
                                    QStringLiteral("unix:") + nothing.filePath(QStringLiteral("no-server")));
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        const QString& out = run.out;
        QCOMPARE(linesOf(out, {"Notice: ", "Lighting panel notice: "}),
                 (QStringList{"Notice: The music cannot be heard|No sound server is running (PulseAudio or PipeWire), "
                              "so the sound of this computer cannot be listened to. Start one, then switch Audio "
                              "Sync off and on again.",
                              "Lighting panel notice: 1"}));
    }

    // On User Keys and on Vernil Step the keys carry their legends, as printed
    // on them whatever the language, and the key under the mouse gives its full
    // name in a tooltip, in the interface language.
    void keysHaveNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << QString()
                                 << QStringList{"Tooltip Actions: Left Shift", "Legend Actions: Shift",
                                                "Tooltip SOCD: Semicolon", "Legend SOCD: ;"};
        QTest::newRow("Japanese") << QStringLiteral("Japanese")
                                  << QStringList{"Tooltip Actions: 左Shift", "Legend Actions: Shift",
                                                 "Tooltip SOCD: セミコロン", "Legend SOCD: ;"};
    }
    void keysHaveNames()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("keys"), language);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        QCOMPARE(linesOf(run.out, {"Tooltip ", "Legend "}), lines);
    }

    // Custom lighting as a user paints: the colour picked in the lighting
    // panel goes to the key clicked and to the keys of a dragged rectangle, in
    // the view and in the keyboard's custom-colour table; another software
    // profile has colours of its own, and coming back brings these again.
    void customLightingPaintsKeys_data()
    {
        QTest::addColumn<QString>("model");
        QTest::newRow("V65") << QStringLiteral("V65");
        QTest::newRow("K75") << QStringLiteral("K75");
    }
    void customLightingPaintsKeys()
    {
        QFETCH(QString, model);
        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("paint"), QString(), QString(), QString(), model);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        // The other profile's colour is its effect's, whatever that is.
        QCOMPARE(linesOf(run.out, {"painted ", "other profile shown", "other profile device", "back "}),
                 (QStringList{"painted shown: Q Z X C", "painted device: Q Z X C", "painted colour: #ff0000",
                              "other profile shown: ", "other profile device: ", "back shown: Q Z X C",
                              "back device: Q Z X C", "back colour: #ff0000"}));
    }

    // A settings file damaged between two starts: the window says what was set
    // aside, where it is kept and how to get it back; a clean start says
    // nothing. The first start renames its profile; the second finds the file
    // cut short, overwritten with random bytes (renamed aside whole), or edited
    // by hand (the profiles kept beside the new ones under another key).
    void damagedSettingsAreSaidOnScreen_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("truncated") << "truncated" << QString() << "Some settings could not be read";
        QTest::newRow("random bytes") << "random" << QString() << "Some settings could not be read";
        QTest::newRow("edited by hand") << "edited" << QString() << "Some settings could not be read";
        QTest::newRow("truncated, German")
            << "truncated" << QStringLiteral("German") << "Einige Einstellungen konnten nicht gelesen werden";
        QTest::newRow("edited by hand, German")
            << "edited" << QStringLiteral("German") << "Einige Einstellungen konnten nicht gelesen werden";
        QTest::newRow("a title made a number, its hash made to match")
            << "title-number" << QString() << "Some settings could not be read";
    }
    void damagedSettingsAreSaidOnScreen()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("settings"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_settings");
        QFETCH(QString, damage);
        QFETCH(QString, language);
        QFETCH(QString, title);
        ZelSandbox sandbox;
        const QString caseName = QStringLiteral("ZEL_NOTICES_CASE=") + damage;
        const Run clean = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                      {QStringLiteral("ZEL_NOTICES_RENAME=My precious"), caseName});
        QVERIFY2(clean.problem.isEmpty(), qPrintable(clean.problem));
        QCOMPARE(linesOf(clean.out, {"Set aside", "Profiles: ", "Dismissed: "}),
                 (QStringList{"Set aside: 0", "Profiles: Profile", "Dismissed: 0"}));

        const QString settingsFile = settingsFolder(sandbox) + QStringLiteral("/settings.json");
        const QByteArray stored = readAll(settingsFile);
        QVERIFY(stored.contains("\"My precious\""));
        QByteArray damaged;
        if (damage == QLatin1String("truncated")) {
            damaged = stored.left(stored.size() / 2);
        } else if (damage == QLatin1String("random")) {
            QRandomGenerator random(98);
            damaged.resize(4096);
            random.fillRange(reinterpret_cast<quint32*>(damaged.data()), damaged.size() / 4);
        } else if (damage == QLatin1String("title-number")) {
            // What an import refuses is refused at a start too, hash or not.
            QJsonObject file = QJsonDocument::fromJson(stored).object();
            QJsonObject common = file.value(QStringLiteral("common-settings")).toObject();
            QJsonValue profiles = common.value(QStringLiteral("Profiles"));
            const QStringList title{"content", "content", "profilesList", "content", "0", "content",
                                    "info",    "content", "title",        "content"};
            profiles = withMatchingHash(replacedAt(profiles, title, 5));
            common.insert(QStringLiteral("Profiles"), profiles);
            file.insert(QStringLiteral("common-settings"), common);
            damaged = QJsonDocument(file).toJson();
        } else {
            damaged = stored;
            damaged.replace("\"My precious\"", "\"My most precious\"");
        }
        QVERIFY(writeAll(settingsFile, damaged));

        const Run run = runScenario(sandbox, QStringLiteral("setaside"), language, QString(), QString(), QString(),
                                    {caseName});
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        const QStringList lines = linesOf(run.out, {"Set aside", "Profiles: ", "Layout: ", "Dismissed: "});
        // Said from the start without a script error on the way.
        QVERIFY2(run.qmlWarnings.isEmpty(), qPrintable(run.qmlWarnings.join(QLatin1Char('\n'))));
        QCOMPARE(lines.value(0), QStringLiteral("Set aside: 1"));
        QCOMPARE(lines.value(1), QStringLiteral("Profiles: Profile"));
        QCOMPARE(lines.value(2), QStringLiteral("Set aside title: ") + title);
        QCOMPARE(lines.value(4), QStringLiteral("Dismissed: 0"));
        QCOMPARE(lines.size(), 5); // no layout findings
        const QString said = lines.value(3);
        if (damage == QLatin1String("title-number")) {
            const QJsonObject common = QJsonDocument::fromJson(readAll(settingsFile)).object()[QStringLiteral("common-settings")].toObject();
            QCOMPARE(QJsonDocument(common[QStringLiteral("Profiles.broken")].toObject()).toJson(QJsonDocument::Compact),
                     QJsonDocument(QJsonDocument::fromJson(damaged).object()[QStringLiteral("common-settings")]
                                       .toObject()[QStringLiteral("Profiles")]
                                       .toObject())
                         .toJson(QJsonDocument::Compact));
            QCOMPARE(said, QStringLiteral(
                               "Set aside 0: Some profiles could not be read (profile 1, info.title: expected a string, "
                               "got number), so the program started without them: profile 1. All profiles as they were are "
                               "kept unchanged under the key \"Profiles.broken\" in:|%1|To get them back, import a file "
                               "you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the "
                               "change made to the file and put the kept value back under the key \"Profiles\".")
                               .arg(settingsFile));
            return;
        }
        if (damage == QLatin1String("edited")) {
            // The profiles are kept, unchanged, beside the new ones.
            const QJsonObject common = QJsonDocument::fromJson(readAll(settingsFile)).object()[QStringLiteral("common-settings")].toObject();
            QVERIFY(QJsonDocument(common[QStringLiteral("Profiles.broken")].toObject()).toJson().contains("\"My most precious\""));
            if (!language.isEmpty()) // each language quotes the key in its own marks
                QVERIFY2(said.contains(settingsFile) && said.contains(QStringLiteral("Profiles.broken")), qPrintable(said));
            else
                QCOMPARE(said, QStringLiteral(
                                   "Set aside 0: Your profiles could not be read: the settings file was changed outside "
                                   "the program. The program started with one new profile. The old profiles are kept "
                                   "unchanged under the key \"Profiles.broken\" in:|%1|To get them back, import a file "
                                   "you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the "
                                   "change made to the file and put the kept value back under the key \"Profiles\".")
                                   .arg(settingsFile));
            return;
        }
        // The damaged file is kept, byte for byte, where the window says.
        const QStringList kept = QDir(settingsFolder(sandbox)).entryList({QStringLiteral("settings.json.broken-*")});
        QCOMPARE(kept.size(), 1);
        const QString keptPath = settingsFolder(sandbox) + QLatin1Char('/') + kept.first();
        QCOMPARE(readAll(keptPath), damaged);
        if (!language.isEmpty())
            QVERIFY2(said.contains(keptPath) && said.contains(settingsFile), qPrintable(said));
        else {
            // Why, in the words of the JSON reader.
            QJsonParseError error{};
            QJsonDocument::fromJson(damaged, &error);
            const QString reason =
                QStringLiteral("it is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
            QCOMPARE(said, QStringLiteral("Set aside 0: The settings file could not be read (%3), so the program "
                                          "started with its default settings and one new profile. The file was kept "
                                          "unchanged as:|%1|To get your profiles back, import a file you exported them "
                                          "to with \"Import profiles\" in the profiles menu. To get every setting back, "
                                          "close the program and put a backup copy of the settings file in its place:|%2")
                               .arg(keptPath, settingsFile, reason));
        }
    }

    // What is set aside is never overwritten. The first damage keeps the
    // profiles under "Profiles.broken"; the profiles of the start after it,
    // damaged the same way, go under a key of their own beside them, and the
    // window names that key.
    void aSecondDamageKeepsTheFirstCopy()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("store"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_store");
        ZelSandbox sandbox;
        const QString settingsFile = settingsFolder(sandbox) + QStringLiteral("/settings.json");
        const auto damage = [&settingsFile](const QByteArray& title) {
            QByteArray stored = readAll(settingsFile);
            const QByteArray quoted = '"' + title + '"';
            if (stored.count(quoted) != 1)
                return false;
            stored.replace(quoted, "\"" + title + " (edited)\"");
            return writeAll(settingsFile, stored);
        };
        const QString case1 = QStringLiteral("ZEL_NOTICES_CASE=twice1");
        const Run first = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                      {QStringLiteral("ZEL_NOTICES_RENAME=My precious"), case1});
        QVERIFY2(first.problem.isEmpty(), qPrintable(first.problem));
        QVERIFY(damage("My precious"));

        const Run second = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                       {QStringLiteral("ZEL_NOTICES_RENAME=Second"), case1});
        QVERIFY2(second.problem.isEmpty(), qPrintable(second.problem));
        QCOMPARE(linesOf(second.out, {"Set aside: ", "Profiles: "}), (QStringList{"Set aside: 1", "Profiles: Profile"}));
        QVERIFY2(setAsideEntries(second.out).value(0).contains("under the key \"Profiles.broken\" in:"),
                 qPrintable(second.out));
        QVERIFY(damage("Second"));

        const Run third = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                      {QStringLiteral("ZEL_NOTICES_CASE=twice2")});
        QVERIFY2(third.problem.isEmpty(), qPrintable(third.problem));
        QCOMPARE(linesOf(third.out, {"Set aside: ", "Profiles: "}), (QStringList{"Set aside: 1", "Profiles: Profile"}));
        QCOMPARE(setAsideEntries(third.out),
                 QStringList{QStringLiteral(
                                 "Your profiles could not be read: the settings file was changed outside the program. "
                                 "The program started with one new profile. The old profiles are kept unchanged under "
                                 "the key \"Profiles.broken-2\" in:|%1|To get them back, import a file you exported "
                                 "them to with \"Import profiles\" in the profiles menu, or close the program, undo the "
                                 "change made to the file and put the kept value back under the key \"Profiles\".")
                                 .arg(settingsFile)});
        const QJsonObject common =
            QJsonDocument::fromJson(readAll(settingsFile)).object()[QStringLiteral("common-settings")].toObject();
        const auto kept = [&common](const char* key) {
            return QJsonDocument(common[QString::fromLatin1(key)].toObject()).toJson();
        };
        QVERIFY(kept("Profiles.broken").contains("\"My precious (edited)\""));
        QVERIFY(kept("Profiles.broken-2").contains("\"Second (edited)\""));
    }

    // A settings file the program cannot read is never read as empty and
    // written over: it is renamed aside as it stands and the window says why
    // and where it is; where it cannot be moved either, it is left untouched,
    // not written, and the window says that. A pipe or a device in its place
    // is never read.
    void unreadableSettingsFilesAreSaidAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("mode 0200") << "0200" << "Permission denied";
        QTest::newRow("mode 0000") << "0000" << "Permission denied";
        QTest::newRow("a folder") << "folder" << "it is a folder, not a file";
        QTest::newRow("a pipe") << "pipe" << "it is a pipe, not a file";
        QTest::newRow("a link to /dev/zero") << "zero" << "it is a device, not a file";
        QTest::newRow("unreadable, in a folder it cannot change") << "stuck" << "Permission denied";
    }
    void unreadableSettingsFilesAreSaidAndKept()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("store"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_store");
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        ZelSandbox sandbox;
        const QString folder = settingsFolder(sandbox);
        const QString settingsFile = folder + QStringLiteral("/settings.json");
        const QByteArray name = QFile::encodeName(settingsFile);
        QVERIFY(QDir().mkpath(folder));
        const QByteArray content = R"({"common-settings": {"Language": "English"}, "devices": {}})";
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(settingsFile + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), settingsFile));
        } else {
            QVERIFY(writeAll(settingsFile, content));
            QCOMPARE(::chmod(name.constData(), kind == QLatin1String("0200") ? 0200 : 0), 0);
        }
        if (kind == QLatin1String("stuck"))
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

        const Run run = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                    {QStringLiteral("ZEL_NOTICES_CASE=unreadable_") + kind}, asAUser());
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        QCOMPARE(linesOf(run.out, {"Set aside: ", "Profiles: "}), (QStringList{"Set aside: 1", "Profiles: Profile"}));
        const QStringList said = setAsideEntries(run.out);
        const QStringList kept = QDir(folder).entryList({QStringLiteral("settings.json.broken-*")}, QDir::AllEntries | QDir::System);
        if (kind == QLatin1String("stuck")) {
            QCOMPARE(said,
                     QStringList{QStringLiteral("The file settings.json could not be read (%1) and could not be moved "
                                                "aside. The program started without what it holds, and does not write "
                                                "that file while it runs, so nothing in it is lost. The file is:|%2|To "
                                                "use it again, close the program, make the file readable for you, or "
                                                "move it away to start anew, and start the program again.")
                                     .arg(reason, settingsFile)});
            QVERIFY(kept.isEmpty());
            struct stat st{};
            QCOMPARE(::stat(name.constData(), &st), 0);
            QCOMPARE(st.st_mode & 07777, mode_t(0));
            QCOMPARE(::chmod(name.constData(), 0600), 0);
            QCOMPARE(readAll(settingsFile), content);
            return;
        }
        QCOMPARE(kept.size(), 1);
        const QString keptPath = folder + QLatin1Char('/') + kept.first();
        QCOMPARE(said,
                 QStringList{QStringLiteral("The settings file could not be read (%1), so the program started with its "
                                            "default settings and one new profile. The file was kept unchanged as:|%2|To "
                                            "get your profiles back, import a file you exported them to with \"Import "
                                            "profiles\" in the profiles menu. To get every setting back, close the "
                                            "program and put a backup copy of the settings file in its place:|%3")
                                 .arg(reason, keptPath, settingsFile)});
        // Kept as it stood, and a new file in its place.
        const QFileInfo keptInfo(keptPath);
        QCOMPARE(keptInfo.isDir(), kind == QLatin1String("folder"));
        QCOMPARE(keptInfo.isSymLink(), kind == QLatin1String("zero"));
        if (kind.startsWith(QLatin1Char('0'))) {
            QCOMPARE(::chmod(QFile::encodeName(keptPath).constData(), 0600), 0);
            QCOMPARE(readAll(keptPath), content);
        }
        QVERIFY(QFileInfo(settingsFile).isFile());
        QVERIFY(QJsonDocument::fromJson(readAll(settingsFile)).object().contains(QStringLiteral("common-settings")));
    }

    // A settings file the user may read but not write (left owned by root by
    // a run with sudo, or made read-only) is replaced by a new one in the
    // user's folder: the changes are kept, silently.
    void aSettingsFileTheUserMayNotWriteIsReplaced_data()
    {
        QTest::addColumn<bool>("otherOwner");
        QTest::newRow("owned by another user") << true;
        QTest::newRow("mode 0400") << false;
    }
    void aSettingsFileTheUserMayNotWriteIsReplaced()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("store"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_store");
        QFETCH(bool, otherOwner);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("Giving a file to another user needs root");
        ZelSandbox sandbox;
        const Run first = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                      {QStringLiteral("ZEL_NOTICES_RENAME=My precious"),
                                       QStringLiteral("ZEL_NOTICES_CASE=readonly")});
        QVERIFY2(first.problem.isEmpty(), qPrintable(first.problem));
        const QString settingsFile = settingsFolder(sandbox) + QStringLiteral("/settings.json");
        const QByteArray name = QFile::encodeName(settingsFile);
        if (otherOwner) {
            // As "sudo -E" leaves it: root's, readable by all. Here the test
            // is root, so "nobody" stands for root and root for the user.
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(name.constData(), 0644), 0);
        } else {
            QCOMPARE(::chmod(name.constData(), 0400), 0);
        }

        const Run second = runScenario(sandbox, QStringLiteral("setaside"), QString(), QString(), QString(), QString(),
                                       {QStringLiteral("ZEL_NOTICES_RENAME=Still mine"),
                                        QStringLiteral("ZEL_NOTICES_CASE=readonly")},
                                       asAUser());
        QVERIFY2(second.problem.isEmpty(), qPrintable(second.problem));
        QCOMPARE(linesOf(second.out, {"Set aside: ", "Profiles: "}), (QStringList{"Set aside: 0", "Profiles: My precious"}));
        QVERIFY(readAll(settingsFile).contains("\"Still mine\""));
        struct stat st{};
        QCOMPARE(::stat(name.constData(), &st), 0);
        QCOMPARE(st.st_uid, ::geteuid());
        QVERIFY(QDir(settingsFolder(sandbox)).entryList({QStringLiteral("settings.json.*")}, QDir::AllEntries).isEmpty());
    }

    // While the settings cannot be written (a full disk; here the program's
    // files may not grow at all, which refuses every write the same way with
    // "File too large"), the window says so and why; the program keeps
    // trying, and once a write succeeds again it says that too. The change
    // made meanwhile is in the file, and at the next start.
    void aChangeOutlastsAFullDisk()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("store"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_store");
        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("savefail"));
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        QCOMPARE(linesOf(run.out, {"Cannot save: ", "Saved again: "}),
                 (QStringList{"Cannot save: The settings cannot be saved|The file settings.json cannot be written: File "
                              "too large. The program keeps trying. Until it succeeds, what you change is kept only "
                              "while the program runs.",
                              "Saved again: The settings are saved again|Everything you changed is in the settings "
                              "files."}));
        QVERIFY(readAll(settingsFolder(sandbox) + QStringLiteral("/settings.json")).contains("\"Through a full disk\""));

        const Run next = runScenario(sandbox, QStringLiteral("setaside"));
        QVERIFY2(next.problem.isEmpty(), qPrintable(next.problem));
        QCOMPARE(linesOf(next.out, {"Profiles: "}), QStringList{"Profiles: Through a full disk"});
    }

    // A change rewrites the settings file off the interface thread: with
    // twenty profiles holding a K75's settings (some megabytes), the kernel
    // counts the file's bytes to the program and next to none to its
    // interface thread.
    void aChangeIsWrittenOffTheInterfaceThread()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("store"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_store");
        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("offthread"), QString(), QString(), QString(),
                                    QStringLiteral("K75"));
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        const auto figure = [&run](const char* prefix) {
            return linesOf(run.out, {QString::fromLatin1(prefix)}).value(0).mid(int(qstrlen(prefix))).toLongLong();
        };
        const qint64 size = figure("Settings file: ");
        const qint64 interfaceThread = figure("Interface thread wrote: ");
        const qint64 program = figure("Program wrote: ");
        QVERIFY2(size > 4000000, qPrintable(run.out));
        if (program < size)
            QSKIP("The kernel does not count the bytes written to this file system");
        QVERIFY2(interfaceThread < size / 10, qPrintable(run.out));
    }

    // Every file dialog that proposes a name shows it in its name field, in a
    // folder that is there: in a fresh home without a documents folder, the
    // home folder. The favourite colours save where they are proposed.
    void fileDialogsProposeTheirNames()
    {
        ZelSandbox sandbox;
        const QString home = sandbox.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const Run run = runScenario(sandbox, QStringLiteral("files"), QString(), QString(), QString(), QString(),
                                    {QStringLiteral("HOME=") + home});
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        QCOMPARE(linesOf(run.out, {"Export "}),
                 (QStringList{"Export all proposes: ~/Vorlan_profiles.vorlanprofile",
                              "Export one proposes: ~/Night #1_ Raid.vorlanprofile",
                              "Export colours proposes: ~/Vorlan Favorite Colors.vorlancolors",
                              "Export colours saved: ~/Vorlan Favorite Colors.vorlancolors"}));
    }

    // A picture the decoder works on until its deadline, picked on the
    // Screen page and for a profile on a laptop's screen: each shows that it
    // is at work while the decoder works (the panel a line with a running
    // indicator, the menu the window busy), then why the picture was refused,
    // and no longer busy.
    void aSlowPictureShowsItsWorkThenItsRefusal()
    {
        if (qEnvironmentVariable("ZEL_NOTICES_PART") != QLatin1String("picture"))
            QSKIP("Runs as a test of its own, tst_ZelNotices_picture");
        TestSupport::XvfbServer screen(QStringLiteral("1366x768x24"));
        QVERIFY2(screen.isRunning(), qPrintable(screen.error()));
        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("picture"), QString(), QString(), QString(),
                                    QStringLiteral("V65"), {QStringLiteral("DISPLAY=") + QString::fromLatin1(screen.display())});
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        const QString refusal =
            QStringLiteral("This picture cannot be opened|The decoding process did not finish within 4000 ms and was stopped");
        QCOMPARE(linesOf(run.out, {"Screen ", "Profile "}),
                 (QStringList{"Screen busy: Opening the picture..., indicator running", "Screen refused: " + refusal,
                              "Screen busy after: false", "Profile busy: shown, Opening the picture...", "Profile refused: " + refusal,
                              "Profile busy after: false"}));
    }

    // Under a window manager, which takes Alt with a click to move windows
    // (openbox here; Xfce and KDE Plasma by their defaults), a click with Ctrl
    // held unpaints a key, in the view and on the keyboard.
    void ctrlClickUnpaintsUnderAWindowManager()
    {
        XTestInput input;
        if (const QString skip = input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("No window manager (openbox) installed");
        QProcess windowManager;
        windowManager.start(openbox, {QStringLiteral("--sm-disable")});
        QTRY_VERIFY_WITH_TIMEOUT(input.windowManagerRunning(), 10000);

        ZelSandbox sandbox;
        const Run run = runScenario(sandbox, QStringLiteral("unselect"), QString(), QString(), QString(),
                                    QStringLiteral("V65"));
        windowManager.terminate();
        QVERIFY(windowManager.waitForFinished(5000));
        QVERIFY2(run.problem.isEmpty(), qPrintable(run.problem));
        QCOMPARE(linesOf(run.out, {"painted shown", "painted device", "unselected shown", "unselected device"}),
                 (QStringList{"painted shown: Q W", "painted device: Q W", "unselected shown: W",
                              "unselected device: W"}));
    }
};

QTEST_GUILESS_MAIN(tst_ZelNotices)
#include "tst_ZelNotices.moc"
