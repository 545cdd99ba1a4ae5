#include "common/QtResources.h"

#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// Set in the child process that the fatal-path test starts: the pack to load.
const char* const kLoadPackVariable = "ZEL_TEST_LOAD_PACK";

QString besideExecutable(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

} // namespace

class tst_QtResources : public QObject
{
    Q_OBJECT

private slots:
    void registersEachPackOnce()
    {
        Log::LogCapture capture;
        const QString path = besideExecutable(QStringLiteral("test-pack.rcc"));

        QVERIFY(QtResources::loadRCC("test-pack.rcc"));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("Loading \"%1\"").arg(path)));
        QFile file(QStringLiteral(":/test-pack/hello.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("hello from the pack\n"));

        capture.clear();
        QVERIFY(!QtResources::loadRCC("test-pack.rcc"));
        // An absolute path that names the same text is the same pack.
        QVERIFY(!QtResources::loadRCC(path.toUtf8()));
        const QString already = QStringLiteral("Resource file already loaded: \"%1\"").arg(path);
        QCOMPARE(capture.messages(), (QStringList{already, already}));
        QCOMPARE(capture.entries().front().severity, Log::Severity::Debug);
        QCOMPARE(capture.entries().front().module, QStringLiteral("Qtresources"));
    }

    // A missing pack ends the process with exit code 1 and says why on stderr;
    // run in a child process because it really exits.
    void missingPackEndsTheProcess()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kLoadPackVariable), QStringLiteral("missing-pack.rcc"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));

        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 1, qPrintable(errors));
        QVERIFY2(errors.contains(QStringLiteral("Failed to load ") + besideExecutable(QStringLiteral("missing-pack.rcc"))),
                 qPrintable(errors));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kLoadPackVariable)) {
        // A widget application on the offscreen platform, without a terminal:
        // the fatal path must still decide against a box and just end.
        QApplication application(argc, argv);
        QtResources::loadRCC(qgetenv(kLoadPackVariable));
        return 2; // loadRCC came back: the test sees the wrong exit code
    }
    QCoreApplication application(argc, argv);
    tst_QtResources test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_QtResources.moc"
