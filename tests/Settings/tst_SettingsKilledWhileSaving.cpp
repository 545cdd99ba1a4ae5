// A process killed in the middle of writing its settings must leave the
// previous, complete file behind. The test binary runs itself again as the
// writer (selected by an environment variable), kills it with SIGKILL while it
// rewrites a large settings file in a loop, and then loads what is on disk.
//
// A kill at a random moment mostly lands while the writer builds its text, so
// some rounds watch the file instead and kill the moment it changes on disk:
// a writer that truncated the file and wrote into it would be caught there with
// the file half written; an atomic replacement is already complete.

#include "Settings/Settings.h"

#include "SettingsTestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>

using Category = Settings::Category;

namespace {

const char kWriterVariable[] = "ZEL_TEST_SETTINGS_WRITER";
constexpr int kDevices = 20;
constexpr int kPayloadSize = 250000; // 5 MB in all: the write itself takes a while

// Every value of one pass carries the pass number, so a file mixing two passes,
// or cut short, is told apart from a complete one.
QJsonObject passValue(int pass, int device)
{
    return QJsonObject{{"pass", pass}, {"payload", QString(kPayloadSize, QLatin1Char('a' + (pass + device) % 26))}};
}

int runWriter(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    Settings settings;
    for (int pass = 1;; ++pass) {
        for (int device = 0; device < kDevices; ++device)
            settings.savePerDevice(UniqueDeviceId(device), Category::Lightings, passValue(pass, device));
        settings.saveAppWide(Category::Language, pass);
        if (!settings.saveSettings())
            return 1;
        std::printf("saved %d\n", pass);
        std::fflush(stdout);
    }
}

struct FileState
{
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};

    static FileState of(const QString& path)
    {
        struct stat st{};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        return {st.st_ino, st.st_size, st.st_mtim};
    }
    bool operator==(const FileState& o) const
    {
        return inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec
            && modified.tv_nsec == o.modified.tv_nsec;
    }
};

} // namespace

class tst_SettingsKilledWhileSaving : public QObject
{
    Q_OBJECT

private slots:
    void nextStartReadsThePreviousCompleteContent()
    {
        SettingsTestFolder folder;
        for (int round = 0; round < 4; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kWriterVariable), QStringLiteral("1"));
            writer.setProcessEnvironment(env);
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), QStringList());
            QVERIFY(writer.waitForStarted());

            // Let a few passes complete, then kill during a later one.
            QByteArray output;
            QTRY_VERIFY_WITH_TIMEOUT((output += writer.readAllStandardOutput()).count('\n') >= 3, 60000);
            if (round % 2 == 0) {
                const FileState before = FileState::of(folder.path("settings.json"));
                while (FileState::of(folder.path("settings.json")) == before && writer.state() == QProcess::Running)
                    ;
            } else {
                QTest::qSleep(QRandomGenerator::global()->bounded(1, 200));
            }
            ::kill(writer.processId(), SIGKILL);
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            output += writer.readAllStandardOutput();
            const QList<QByteArray> lines = output.trimmed().split('\n');
            const int lastSaved = lines.last().mid(6).toInt();
            QVERIFY(lastSaved >= 3);

            Settings settings;
            const int pass = settings.loadAppWide(Category::Language).toInt();
            // The pass reported last, or the one whose file was renamed into place
            // just before the kill.
            QVERIFY2(pass == lastSaved || pass == lastSaved + 1,
                     qPrintable(QStringLiteral("read pass %1, last reported %2").arg(pass).arg(lastSaved)));
            for (int device = 0; device < kDevices; ++device)
                QCOMPARE(settings.loadPerDevice(UniqueDeviceId(device), Category::Lightings), QJsonValue(passValue(pass, device)));
            QVERIFY(folder.keptAside("settings.json").isEmpty());
            // What the killed write left beside the file is gone.
            QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{"settings.json"});
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kWriterVariable))
        return runWriter(argc, argv);
    QCoreApplication app(argc, argv);
    tst_SettingsKilledWhileSaving test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SettingsKilledWhileSaving.moc"
