// The real program, started as a child process: command line, log levels and
// file, single instance with its hand-over and recovery, and the orderly exit.

#include "ScopedEnvironment.h"
#include "ZelProcess.h"
#include "desktop/XTestInput.h"
#include "desktop/XvfbServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

const QString kAlreadyRunning = QStringLiteral("The application is already running!\nCannot process arguments!\n");
const QString kShownWindow = QStringLiteral("Another instance started: showing the window");

// Index of the first line containing text, or -1.
int lineOf(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(text))
            return i;
    }
    return -1;
}

bool hasSeverity(const QStringList& lines, const char* severity)
{
    const QString column = QLatin1Char('[') + QString::fromLatin1(severity).leftJustified(8) + QLatin1Char(']');
    return !lines.filter(column).isEmpty();
}

// Cases that run as tests of their own, side by side (see CMakeLists.txt),
// are named in ZEL_MAIN_OWN_PARTS for the test that runs the others: a
// function, or a function and a data row ("function:row").
QStringList ownParts()
{
    return qEnvironmentVariable("ZEL_MAIN_OWN_PARTS").split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// What the walk found wrong in what it shows, one line each: cut or spilled
// (the layout check), a painted key that does not show its brush, a key
// without its legend, a version broken over lines, pixels of the previous
// page left after a page switch, items crowded together, a card's frame
// drawn in pieces; with the keyboard
// alone, a focus not marked, a page its button does not open, a page button
// Tab does not reach.
QStringList seenWrong(const QString& out)
{
    return out.split(QLatin1Char('\n'))
        .filter(QRegularExpression(QStringLiteral(
            "^(Clipped|Unpainted|No legend|Version broken|Stale|Crowded|Broken frame|Unmarked|Not opened|Not reached) ")));
}

// Every dialog the window and the devices' pages open in a walk with the
// keyboard alone, gone round with Tab: each of its stops ringed, each of its
// controls a stop (else the walk says what is wrong, seenWrong).
void verifyDialogsWalked(const QString& out)
{
    const QRegularExpression dialogWalked(QStringLiteral("^Dialog device_\\S+_keyboard_light_dialog_(\\w+): (\\d+) stops, (\\d+) controls$"),
                                          QRegularExpression::MultilineOption);
    QStringList dialogs;
    for (auto found = dialogWalked.globalMatch(out); found.hasNext();) {
        const QRegularExpressionMatch dialog = found.next();
        QVERIFY2(dialog.captured(2).toInt() > 0, qPrintable(dialog.captured(0)));
        dialogs << dialog.captured(1);
    }
    for (const char* dialog : {"settings", "settings_theme", "settings_shortcuts", "settings_sw_version", "settings_about",
                               "profile_create", "colorPicker", "cropDialog", "helpDialog", "hapticsHelp",
                               "settings_device", "newFirmware", "firmwareFailed", "firmwareHelp"})
        QVERIFY2(dialogs.contains(QLatin1String(dialog)), qPrintable(dialogs.join(QLatin1Char(' ')) + QLatin1Char('\n') + out.right(3000)));
}

// A desktop of the test's own, as a user's: a virtual X server with a screen
// of the size given, a window manager (openbox) on it, and the pointer in the
// screen's corner, away from the window (a key under it would show its
// tooltip). A program started while it lives runs on it.
class PrivateDesktop
{
public:
    explicit PrivateDesktop(const QString& size) : m_server(size + QStringLiteral("x24")) {}
    ~PrivateDesktop()
    {
        if (m_windowManager.state() == QProcess::NotRunning)
            return;
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(10000))
            m_windowManager.kill();
    }

    // Empty once the desktop is ready, else why not.
    QString start()
    {
        if (!m_server.isRunning())
            return m_server.error();
        m_environment.set("DISPLAY", m_server.display());
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return QStringLiteral("No window manager (openbox) installed");
        m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
        XTestInput input;
        if (const QString error = input.open(); !error.isEmpty())
            return error;
        if (!QTest::qWaitFor([&input] { return input.windowManagerRunning(); }, 60000))
            return QStringLiteral("openbox did not start");
        input.moveTo(QPoint(0, 0));
        return {};
    }

    // The program on the desktop rather than on the offscreen platform.
    static void place(ZelProcess& zel) { zel.setEnvironmentVariable(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); }

private:
    TestSupport::XvfbServer m_server;
    TestSupport::ScopedEnvironment m_environment;
    QProcess m_windowManager;
};

// Each model with Custom lighting painted in the walk, in the theme given:
// every key it painted shows its brush in the picture of the window.
void verifyPainted(const QString& out, const QString& theme)
{
    for (const char* model : {"V65", "K87W_Receiver", "K75"}) {
        const QRegularExpression painted(QStringLiteral("^Painted device_%1_Lightings_Custom_%2: (\\d+) of (\\d+) keys$")
                                             .arg(QLatin1String(model), theme),
                                         QRegularExpression::MultilineOption);
        const QRegularExpressionMatch found = painted.match(out);
        QVERIFY2(found.hasMatch(), qPrintable(painted.pattern() + QLatin1Char('\n') + out));
        QVERIFY2(found.captured(2).toInt() > 0 && found.captured(1) == found.captured(2),
                 qPrintable(found.captured(0)));
    }
}

// Where a walk writes its pictures: in a folder of the case's own below
// ZEL_SCREENSHOT_DIR where the test is given one (to be looked at
// afterwards), else in the sandbox, gone with it.
QString shotsFolder(const ZelSandbox& sandbox)
{
    const QString kept = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
    if (kept.isEmpty())
        return sandbox.filePath(QStringLiteral("shots"));
    QString name = QLatin1String(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('_') + QLatin1String(QTest::currentDataTag());
    return QDir(kept).filePath(name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]+")), QStringLiteral("_")));
}

// The states every walk reaches, in the theme given.
void verifyStates(const QString& out, const QStringList& states, const QString& theme)
{
    for (const QString& state : states) {
        const QString line = QStringLiteral("State %1_%2\n").arg(state, theme);
        QVERIFY2(out.contains(line), qPrintable(line + out));
    }
}

// The walk with the keyboard alone (ZEL_SCREENS_KEYBOARD set to the mode
// given: "dialogs" for the dialogs only) in the language given (empty:
// English), on a small screen (1366 × 768) under a window manager; out is
// what it printed. Nothing it saw is wrong.
void walkByKeyboard(const QString& mode, const QString& language, QString& out)
{
    PrivateDesktop desktop(QStringLiteral("1366x768"));
    const QString why = desktop.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    ZelSandbox sandbox;
    ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
    PrivateDesktop::place(zel);
    zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_KEYBOARD"), mode);
    if (!language.isEmpty())
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_LANGUAGE"), language);
    zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shotsFolder(sandbox));
    QVERIFY(zel.run({"-v"}, 900000));
    QCOMPARE(zel.exitCode(), 0);
    QCOMPARE(zel.logLines().filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
    out = zel.standardOutput();
    const QStringList wrong = seenWrong(out);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

} // namespace

class tst_ZelMain : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        const QString function = QLatin1String(QTest::currentTestFunction());
        const QString row = function + QLatin1Char(':') + QLatin1String(QTest::currentDataTag());
        if (ownParts().contains(function) || ownParts().contains(row))
            QSKIP("Runs as a test of its own");
    }

    void helpListsTheOptionsAndEnds_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("display");
        QTest::newRow("--help") << QStringLiteral("--help") << true;
        QTest::newRow("-h") << QStringLiteral("-h") << true;
        QTest::newRow("--help without a display") << QStringLiteral("--help") << false;
    }

    void helpListsTheOptionsAndEnds()
    {
        QFETCH(QString, option);
        QFETCH(bool, display);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox);
        if (!display)
            zel.runWithoutDisplay();
        QVERIFY(zel.run({option}));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);
        // The parser wraps long descriptions.
        const QString help = zel.standardOutput().simplified();
        const QStringList expectedInOrder{
            QStringLiteral("-h, --help"),
            QStringLiteral("--verbose, -v"),
            QStringLiteral("More verbose logs (Debug: -v, Verbose: -vv)"),
            QStringLiteral("--logs <file>"),
            QStringLiteral("Logs file"),
            QStringLiteral("--minimized"),
            QStringLiteral("Start the application in the background"),
            QStringLiteral("--allow-force-fw-update"),
            QStringLiteral("Overrides FW version check"),
            QStringLiteral("--testing-server"),
            QStringLiteral("Switches to testing server for online sw and fw updates"),
        };
        int from = 0;
        for (const QString& text : expectedInOrder) {
            const int at = help.indexOf(text, from);
            QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" in:\n") + help));
            from = at + text.size();
        }
        QVERIFY(zel.logLines().isEmpty()); // nothing started
    }

    void unparsableCommandLinePrintsHelpAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "Unknown option 'frobnicate'.";
        QTest::newRow("--logs without value") << QStringList{"--logs"} << "Missing value after '--logs'.";
        QTest::newRow("unknown short option") << QStringList{"-vq"} << "Unknown option 'q'.";
    }

    // Without a display too: nothing here needs a window.
    void unparsableCommandLinePrintsHelpAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox);
        zel.runWithoutDisplay();
        QVERIFY(zel.run(arguments));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 1); // a failure, not a success
        const QString err = zel.standardError();
        const QString expected = QStringLiteral("Failed to parse command-line arguments!\n\n%1\n\n").arg(error);
        QVERIFY2(err.startsWith(expected), qPrintable(err));
        QVERIFY(zel.standardOutput().contains(QStringLiteral("--minimized")));
        QVERIFY(zel.logLines().isEmpty());
    }

    void verbosityLevels_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("verbose");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("-v") << QStringList{"-v"} << true << false;
        QTest::newRow("-vv") << QStringList{"-vv"} << true << true;
        QTest::newRow("-v -v") << QStringList{"-v", "-v"} << true << true;
        QTest::newRow("-vvv") << QStringList{"-vvv"} << true << true;
    }

    void verbosityLevels()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, debug);
        QFETCH(bool, verbose);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox);
        zel.start(arguments);
        QVERIFY2(zel.waitForRunning(), qPrintable(zel.standardError()));
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        const QStringList lines = zel.logLines();
        QVERIFY(hasSeverity(lines, "Info"));
        QCOMPARE(hasSeverity(lines, "Debug"), debug);
        QCOMPARE(hasSeverity(lines, "Verb"), verbose);
    }

    void startLinesAndLogFile()
    {
        ZelSandbox sandbox;
        const QString logPath = sandbox.filePath(QStringLiteral("zel.log"));
        {
            QFile old(logPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier run\n");
        }
        ZelProcess zel(sandbox);
        zel.start({"--logs", logPath});
        QVERIFY(zel.waitForRunning());
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);

        QFile file(logPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("earlier run\n"));
        QVERIFY(!content.contains('\r'));
        QVERIFY(content.endsWith("Exit\n"));
        // The file holds the same lines as the console.
        const QStringList fileLines = QString::fromUtf8(content).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        QCOMPARE(fileLines, zel.logLines());

        const QRegularExpression started(QStringLiteral("\\[Main +\\] \\[::\\w+:\\d+\\]  App started:      \"[^\"]+\"$"));
        const QRegularExpression startedUtc(QStringLiteral("\\[Main +\\] \\[::\\w+:\\d+\\]  App started, UTC: \"[^\"]+\"$"));
        QVERIFY(started.match(fileLines.value(0)).hasMatch());
        QVERIFY(startedUtc.match(fileLines.value(1)).hasMatch());
    }

    void unopenableLogFileIsReportedAndSkipped_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/zel.log");
        QTest::newRow("a folder") << QStringLiteral(".");
    }

    void unopenableLogFileIsReportedAndSkipped()
    {
        QFETCH(QString, relativePath);
        ZelSandbox sandbox;
        const QString logPath = sandbox.filePath(relativePath);
        ZelProcess zel(sandbox);
        zel.start({"--logs", logPath});
        QVERIFY2(zel.waitForRunning(), qPrintable(zel.standardError()));
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        const QStringList lines = zel.logLines();
        const int warning = lineOf(lines, QStringLiteral("Cannot open the log file"));
        QVERIFY2(warning >= 0, qPrintable(zel.standardError()));
        QVERIFY(lines[warning].contains(QStringLiteral("[Warn    ]")));
        QVERIFY(lines[warning].contains(QStringLiteral("logging to the console only")));
        QVERIFY(!QFile::exists(sandbox.filePath(QStringLiteral("no"))));
    }

    void emptyLogsValueMeansNoFile()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox);
        zel.start({"--logs="});
        QVERIFY(zel.waitForRunning());
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        QCOMPARE(lineOf(zel.logLines(), QStringLiteral("Cannot open the log file")), -1);
    }

    // The window offers the virtual device only when the environment asks
    // for it, whatever the value. Every state of the window, in either theme,
    // each emulated model with each of its screens included, and after a
    // language switch, loads without a single QML complaint, and shows no
    // text cut or spilled over its item or its dialog's card.
    // The English walk with the virtual device in the light theme on a small
    // screen (1366 × 768) as the other languages' walks: the window scales
    // itself down, its dialogs do not.
    void windowStatesWithoutQmlWarnings_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("screen");
        for (const char* theme : {"light", "dark"}) {
            const QString name = QString::fromLatin1(theme);
            const QString small = name == QLatin1String("light") ? QStringLiteral("1366x768") : QString();
            QTest::addRow("unset %s", theme) << false << QString() << name << QString();
            QTest::addRow("empty %s", theme) << true << QString() << name << QString();
            QTest::addRow("1 %s", theme) << true << QStringLiteral("1") << name << small;
        }
    }

    void windowStatesWithoutQmlWarnings()
    {
        // A walk of its own: it would make the other cases' test as long as all walks.
        QVERIFY2(ownParts().isEmpty(), "a walk that no test of its own runs: add its row to zel_main_parts");
        QFETCH(bool, set);
        QFETCH(QString, value);
        QFETCH(QString, theme);
        QFETCH(QString, screen);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
        if (set)
            zel.setEnvironmentVariable(QStringLiteral("ZEL_USE_VIRTUAL_DEVICES"), value);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_THEME"), theme);
        if (!screen.isEmpty())
            zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_SCREEN"), screen);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shotsFolder(sandbox));
        // Every model with each of its screens and its device settings.
        QVERIFY(zel.run({"-v"}, 900000));
        QCOMPARE(zel.exitCode(), 0);
        const QStringList lines = zel.logLines();
        QCOMPARE(lineOf(lines, QStringLiteral("[::injectVirtualDevice:")) >= 0, set);
        // The emulated models are selected one after the other in every run.
        QVERIFY(lineOf(lines, QStringLiteral("[::setSelectedDevice:")) >= 0);
        QCOMPARE(lineOf(lines, QStringLiteral("qrc:/")), -1);
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [default")).size(), 0);
        const QString out = zel.standardOutput();
        verifyStates(out,
                     {"no_device", "settings_language", "settings_theme", "settings_shortcuts", "settings_sw_version",
                      "settings_about", "device_K75_Actions", "device_M5_MousePerformance",
                      "device_M3_MousePerformance", "device_K75_KeyboardPerformance",
                      "device_V65_KeyboardPerformance", "device_V65_ModTap", "device_M5_Haptics",
                      "device_B7_MousePerformance", "device_B7_settings", "device_K75_Lightings"},
                     theme);
        const QString other = theme == QLatin1String("light") ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(!out.contains(QStringLiteral("State no_device_%1\n").arg(other)));
        QCOMPARE(out.contains(QStringLiteral("State virtual_device_%1\n").arg(theme)), set);
        // The virtual device offers Lighting: with Audio Sync and its preview, its dialog, the device settings.
        for (const char* state : {"virtual_device_audio_sync", "virtual_device_audio_sync_dialog",
                                  "virtual_device_settings", "virtual_device_screen_main",
                                  "virtual_device_screen_boot"}) {
            const QString line = QStringLiteral("State %1_%2\n").arg(QLatin1String(state), theme);
            QCOMPARE(out.contains(line), set);
        }
        const QStringList untranslatedKeys =
            out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Untranslated key name ")));
        QVERIFY2(untranslatedKeys.isEmpty(), qPrintable(untranslatedKeys.join(QLatin1Char('\n'))));
        const QStringList wrong = seenWrong(out);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        verifyPainted(out, theme);
    }

    // The interface switched to each other language, on a small screen
    // (1366 × 768): every visible text of the main window, the dialogs and
    // each emulated model's screens and settings fits its item and its
    // dialog's card and lies inside the window, no control reaches past its
    // page, no text breaks inside a word, every key shows its legend and
    // paints in its brush; every key of a keyboard view shown has a name in
    // the language; in the languages of other scripts each text is translated
    // (only brand, device, profile and key names stay). Then on the smallest
    // screens the window takes, as a user has them, on an X server under a
    // window manager: in Ukrainian on a 1280 × 720 screen, in German on a
    // 1920 × 1080 screen at a scale of 1.5 (the interface in 1280 × 720 of
    // its own pixels, its texts laid out for half as many again).
    void windowStatesTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("desktop"); // empty: the offscreen platform, fitted to 1366 × 768
        QTest::addColumn<QString>("scale");
        for (const char* language : {"German", "Korean", "Japanese", "Ukrainian", "Chinese_China", "Chinese_Taiwan"})
            QTest::newRow(language) << QString::fromLatin1(language) << QString() << QString();
        QTest::newRow("Ukrainian 1280x720") << QStringLiteral("Ukrainian") << QStringLiteral("1280x720") << QString();
        QTest::newRow("German scale 1.5") << QStringLiteral("German") << QStringLiteral("1920x1080")
                                          << QStringLiteral("1.5");
    }

    void windowStatesTranslated()
    {
        // A walk of its own: it would make the other cases' test as long as all walks.
        QVERIFY2(ownParts().isEmpty(), "a walk that no test of its own runs: add its row to zel_main_parts");
        QFETCH(QString, language);
        QFETCH(QString, desktop);
        QFETCH(QString, scale);
        std::unique_ptr<PrivateDesktop> screen;
        if (!desktop.isEmpty()) {
            screen = std::make_unique<PrivateDesktop>(desktop);
            const QString why = screen->start();
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_USE_VIRTUAL_DEVICES"), QStringLiteral("1"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_LANGUAGE"), language);
        if (screen)
            PrivateDesktop::place(zel);
        else
            zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_SCREEN"), QStringLiteral("1366x768"));
        if (!scale.isEmpty())
            zel.setEnvironmentVariable(QStringLiteral("QT_SCALE_FACTOR"), scale);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shotsFolder(sandbox));
        QVERIFY(zel.run({"-v"}, 900000));
        QCOMPARE(zel.exitCode(), 0);
        QCOMPARE(zel.logLines().filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        const QString out = zel.standardOutput();
        verifyStates(out,
                     {"no_device", "virtual_device", "virtual_device_audio_sync_dialog", "settings_language",
                      "settings_shortcuts", "settings_about", "profile_menu", "device_V65_Actions_Macro_recording",
                      "device_V65_SOCD_on", "device_V65_settings", "device_M5_Haptics", "device_B7_Lightings",
                      "device_B7_settings", "device_K87W_Receiver_settings"},
                     QStringLiteral("light"));
        QVERIFY(!out.contains(QStringLiteral("State no_device_dark")));
        const QStringList untranslated =
            out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Untranslated ")));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
        const QStringList wrong = seenWrong(out);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        verifyPainted(out, QStringLiteral("light"));
    }

    // Each emulated model's pages with the keyboard alone, on a small screen
    // (1366 × 768) under a window manager: Tab reaches each page's button in
    // the side column, Enter or Space opens the page, and every item Tab
    // reaches on the way round the window, the page's controls among them,
    // shows a ring around it in the picture of the window; so does every
    // stop of each dialog, Tab reaches every control of a dialog that the
    // mouse works, and nothing of a dialog as it opens is cut.
    void keyboardAlone()
    {
        QVERIFY2(ownParts().isEmpty(), "a walk that no test of its own runs: add its row to zel_main_parts");
        QString out;
        walkByKeyboard(QStringLiteral("1"), QString(), out);
        if (QTest::currentTestFailed())
            return;
        // Every model with pages, each opened by its button (the keyboard on
        // its cable alone shows none: its dongle's entry serves it).
        const QRegularExpression walked(QStringLiteral("^Keyboard (\\S+): (\\d+) of (\\d+) pages opened, (\\d+) items"),
                                        QRegularExpression::MultilineOption);
        QStringList models;
        for (auto found = walked.globalMatch(out); found.hasNext();) {
            const QRegularExpressionMatch model = found.next();
            QCOMPARE(model.captured(2), model.captured(3));
            if (model.captured(3).toInt() > 0) {
                QVERIFY2(model.captured(4).toInt() > model.captured(3).toInt(), qPrintable(model.captured(0)));
                models << model.captured(1);
            }
        }
        models.sort();
        QCOMPARE(models, (QStringList{"B7", "K75", "K87W_Receiver", "M3", "M5", "V65"}));
        verifyDialogsWalked(out);
    }

    // The dialogs alone with the keyboard alone, as above, in each other
    // language on the same screen: a longer or taller text moves a dialog's
    // controls, and may push one out of its card or out of Tab's way. Each
    // dialog as it opens shows nothing cut (and in another script nothing
    // left in Latin).
    void dialogsByKeyboard_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"German", "Korean", "Japanese", "Ukrainian", "Chinese_China", "Chinese_Taiwan"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void dialogsByKeyboard()
    {
        QVERIFY2(ownParts().isEmpty(), "a walk that no test of its own runs: add its row to zel_main_parts");
        QFETCH(QString, language);
        QString out;
        walkByKeyboard(QStringLiteral("dialogs"), language, out);
        if (QTest::currentTestFailed())
            return;
        const QStringList untranslated =
            out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Untranslated ")));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
        verifyDialogsWalked(out);
    }

    // Each keyboard with Custom lighting, the V65 first, painted as a user
    // paints it: a brush picked in the lighting panel, keys clicked; in the
    // picture of the window each painted key shows its brush. Twice: the
    // second time over the keyboards plugged anew, after the first ones and
    // their panels have gone.
    void customLightingPaintsWithTheBrush()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_PAINTING"), QStringLiteral("1"));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shotsFolder(sandbox));
        QVERIFY(zel.run({"-v"}, 600000));
        QCOMPARE(zel.exitCode(), 0);
        const QString out = zel.standardOutput();
        const QStringList unpainted =
            out.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Unpainted ")));
        QVERIFY2(unpainted.isEmpty(), qPrintable(unpainted.join(QLatin1Char('\n'))));
        for (const char* theme : {"light", "dark"})
            verifyPainted(out, QString::fromLatin1(theme));
        // The V65 first.
        QVERIFY2(out.indexOf(QStringLiteral("Painted device_V65_")) < out.indexOf(QStringLiteral("Painted device_K")),
                 qPrintable(out));
        QCOMPARE(zel.logLines().filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(zel.logLines().filter(QStringLiteral("[Warn    ] [default")).size(), 0);
    }

    // A desktop without a tray: the close button is the way out, and it ends
    // the program in order, with what the user changed saved.
    void closeWithoutTrayQuits()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_SCREENS_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENS_RENAME_AND_CLOSE"), QStringLiteral("Closed by the user"));
        QVERIFY(zel.run({"-v"}, 120000));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);
        const QStringList lines = zel.logLines();
        QVERIFY(lineOf(lines, QStringLiteral("All settings saved")) >= 0);
        QVERIFY(lines.last().endsWith(QStringLiteral("Exit")));
        QFile settings(sandbox.filePath(QStringLiteral("config/Vorlan/ZEL/settings.json")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("Closed by the user"));
    }

    // Plugged keyboards reach the window's list; the newest is selected.
    void emulatedKeyboardsAreListed()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QStringLiteral("2"));
        zel.start({"-v"});
        QVERIFY(zel.waitForOutput(QStringLiteral("[::onDeviceAdded:"), 30000));
        QVERIFY(QTest::qWaitFor([&] { return zel.logLines().filter(QStringLiteral("[::onDeviceAdded:")).filter(QStringLiteral("[DevicesListModel")).size() == 2; },
                                30000));
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        const QStringList selections =
            zel.logLines().filter(QStringLiteral("[::setSelectedDevice:")).filter(QStringLiteral("[DevicesListModel"));
        QVERIFY(!selections.isEmpty());
        QVERIFY2(selections.last().endsWith(QStringLiteral("  1")), qPrintable(selections.last()));
    }

    // A start over emulated devices that answer every request rightly warns of
    // no reply, and each reply reaches its queue once: the gaming-brand
    // mouse's features and its action writer talk over one interface, whose
    // every report hidraw hands to every handle open on it.
    void emulatedStartWarnsOfNoReply_data()
    {
        QTest::addColumn<QString>("models");
        QTest::addColumn<QString>("keyboards");
        QTest::newRow("B7 alone") << QStringLiteral("B7") << QStringLiteral("0");
        QTest::newRow("every model") << QStringLiteral("K75,K87W,D87,V65,M5,M3,B7,B7D") << QStringLiteral("4");
    }

    void emulatedStartWarnsOfNoReply()
    {
        QFETCH(QString, models);
        QFETCH(QString, keyboards);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_EMULATED_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_MODELS"), models);
        zel.setEnvironmentVariable(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), keyboards);
        zel.start({"-v"});
        // The B7's start ends with its action table written; its battery read
        // on the poll after that comes once every exchange of the start is over.
        QVERIFY(zel.waitUntil([&zel] {
            const QStringList lines = zel.logLines();
            const int written =
                lineOf(lines, QStringLiteral("[ActionConfiguration_Brask] [::onInitializeFinished:"));
            return written >= 0
                && lineOf(lines.mid(written), QStringLiteral("[DeviceBattery_Brask  ] [::regularUpdate:")) >= 0;
        }));
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        const QStringList lines = zel.logLines();
        for (const char* text : {"'cmd' field in reply doesn't doesn't match request!",
                                 "'command' field in response doesn't doesn't match request!",
                                 "Unexpected valid buffer received"}) {
            const QStringList found = lines.filter(QLatin1String(text));
            QVERIFY2(found.isEmpty(), qPrintable(QString::number(found.size()) + QStringLiteral(" times: ")
                                                 + found.join(QLatin1Char('\n'))));
        }
    }

    void secondInstanceHandsOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no arguments") << QStringList{} << 0;
        QTest::newRow("--minimized alone") << QStringList{"--minimized"} << 0;
        QTest::newRow("-v") << QStringList{"-v"} << 1;
        QTest::newRow("--minimized twice") << QStringList{"--minimized", "--minimized"} << 1;
        QTest::newRow("--minimized -v") << QStringList{"--minimized", "-v"} << 1;
        QTest::newRow("positional") << QStringList{"file.txt"} << 1;
        QTest::newRow("--help") << QStringList{"--help"} << 0;
    }

    void secondInstanceHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        ZelSandbox sandbox;
        ZelProcess primary(sandbox);
        primary.start({});
        QVERIFY(primary.waitForRunning());

        ZelProcess second(sandbox);
        QVERIFY(second.run(arguments));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), exitCode);
        QCOMPARE(second.standardError().contains(kAlreadyRunning), exitCode == 1);
        QVERIFY(second.logLines().isEmpty()); // a second instance never sets up a log

        // The primary shows its window in every case.
        QVERIFY2(primary.waitForOutput(kShownWindow, 10000), qPrintable(primary.standardError()));
        primary.signal(SIGTERM);
        QVERIFY(primary.waitForFinished());
        QCOMPARE(primary.exitCode(), 0);
    }

    // The running program's socket removed (a cache cleaner): a later start
    // does not run beside it, and says why rather than ending silently.
    void unreachablePrimaryIsSaidOnScreen()
    {
        ZelSandbox sandbox;
        ZelProcess primary(sandbox);
        primary.start({});
        QVERIFY(primary.waitForRunning());
        QDir runtime(sandbox.filePath(QStringLiteral("runtime")));
        const QStringList sockets = runtime.entryList({QStringLiteral("zel-si-*.sock")}, QDir::System);
        QCOMPARE(sockets.size(), 1);
        QVERIFY(runtime.remove(sockets.first()));

        ZelProcess second(sandbox);
        QVERIFY(second.run({}));
        QCOMPARE(second.exitCode(), 1);
        QVERIFY2(second.standardError().contains(QStringLiteral("The program is already running, but it does not answer")),
                 qPrintable(second.standardError()));
        primary.signal(SIGTERM);
        QVERIFY(primary.waitForFinished());
        QCOMPARE(primary.exitCode(), 0);
    }

    void killedPrimaryIsReplaced()
    {
        ZelSandbox sandbox;
        {
            ZelProcess killed(sandbox);
            killed.start({});
            QVERIFY(killed.waitForRunning());
            killed.signal(SIGKILL);
            QVERIFY(killed.waitForFinished());
            QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        }
        // Its lock and socket are left behind; the next start takes them over.
        ZelProcess next(sandbox);
        next.start({});
        QVERIFY2(next.waitForRunning(), qPrintable(next.standardError()));

        ZelProcess second(sandbox);
        QVERIFY(second.run({}));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(next.waitForOutput(kShownWindow, 10000));
        next.signal(SIGTERM);
        QVERIFY(next.waitForFinished());
        QCOMPARE(next.exitCode(), 0);
    }

    void uncreatableMainQmlEndsWithMinusOneAfterANormalShutDown()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_BROKEN_QML_BINARY));
        QVERIFY(zel.run({"-v"}));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 255); // -1 as the system reports it
        const QStringList lines = zel.logLines();
        QVERIFY(lineOf(lines, QStringLiteral("NoSuchType is not a type")) >= 0);
        const int settings = lineOf(lines, QStringLiteral("[::~Settings:"));
        const int temporary = lineOf(lines, QStringLiteral("Run temporary event loop"));
        QVERIFY(settings >= 0 && settings < temporary);
        QVERIFY(lines.last().endsWith(QStringLiteral("  Exit")));
    }

    void exitSequenceInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void exitSequenceInOrder()
    {
        QFETCH(int, signalNumber);
        ZelSandbox sandbox;
        ZelProcess zel(sandbox);
        zel.start({"-v"});
        QVERIFY(zel.waitForRunning());
        zel.signal(signalNumber);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);

        const QStringList lines = zel.logLines();
        const QStringList inOrder{
            QStringLiteral("Instantiate singletons..."),
            QStringLiteral("Singletons instantiated"),
            QStringLiteral("Initialize QML context..."),
            QStringLiteral("Load QML..."),
            QStringLiteral("Start event loop"),
            QStringLiteral("Received SIG"),
            // Services go in reverse order of construction.
            QStringLiteral("[::~DevicesListModel:"),
            QStringLiteral("[::~DeviceDetector:"),
            QStringLiteral("[::~ProfilesController:"),
            QStringLiteral("[::~Settings:"),
            QStringLiteral("Run temporary event loop"),
            QStringLiteral("Exit"),
        };
        int previous = -1;
        for (const QString& text : inOrder) {
            const int at = lineOf(lines.mid(previous + 1), text);
            QVERIFY2(at >= 0, qPrintable(text + QStringLiteral(" after line ") + QString::number(previous) + "\n"
                                         + lines.join(QLatin1Char('\n'))));
            previous += at + 1;
        }
        QCOMPARE(previous, lines.size() - 1); // "Exit" is the last line
        QVERIFY(lines.last().endsWith(QStringLiteral("  Exit")));
    }
};

QTEST_GUILESS_MAIN(tst_ZelMain)
#include "tst_ZelMain.moc"
