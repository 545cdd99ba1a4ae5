#include "common/CliArguments.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

namespace {
QStringList commandLine(const QStringList& arguments) { return QStringList{QStringLiteral("zel")} + arguments; }
} // namespace

class tst_CliArguments : public QObject
{
    Q_OBJECT
private slots:
    void counts_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("verbose");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<bool>("minimizedAlone");

        QTest::newRow("nothing") << QStringList{} << 0 << 0 << false << false;
        QTest::newRow("-vv") << QStringList{"-vv"} << 2 << 2 << false << false;
        QTest::newRow("--verbose -v") << QStringList{"--verbose", "-v"} << 2 << 2 << false << false;
        QTest::newRow("-vvv") << QStringList{"-vvv"} << 3 << 3 << false << false;
        QTest::newRow("--minimized") << QStringList{"--minimized"} << 1 << 0 << true << true;
        QTest::newRow("--minimized -v") << QStringList{"--minimized", "-v"} << 2 << 1 << true << false;
        QTest::newRow("--minimized twice") << QStringList{"--minimized", "--minimized"} << 2 << 0 << true << false;
        QTest::newRow("positional") << QStringList{"file.txt"} << 1 << 0 << false << false;
        QTest::newRow("positional and --minimized") << QStringList{"x", "--minimized"} << 2 << 0 << true << false;
        QTest::newRow("--logs with value") << QStringList{"--logs", "a.log"} << 1 << 0 << false << false;
        QTest::newRow("--logs=value") << QStringList{"--logs=a.log"} << 1 << 0 << false << false;
    }

    void counts()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, total);
        QFETCH(int, verbose);
        QFETCH(bool, minimized);
        QFETCH(bool, minimizedAlone);

        CliArguments cli(commandLine(arguments));
        QCOMPARE(cli.argumentsCount(), total);
        QCOMPARE(cli.argumentsAvailable(), total > 0);
        QCOMPARE(cli.argumentCount(CliArguments::LogsVerbose), verbose);
        QCOMPARE(cli.hasArgument(CliArguments::Minimized), minimized);
        QCOMPARE(cli.hasArgument(CliArguments::Minimized, true), minimizedAlone);
        QVERIFY(!cli.hasArgument(CliArguments::Help));
        QVERIFY(!cli.hasArgument(CliArguments::TestingServer));
    }

    void values()
    {
        CliArguments none(commandLine({}));
        QVERIFY(none.argumentValue(CliArguments::LogsFile).isEmpty());
        for (int arg = CliArguments::Help; arg <= CliArguments::TestingServer; ++arg)
            QVERIFY(!none.hasArgument(CliArguments::Arg(arg)));

        CliArguments twice(commandLine({"--logs", "first.log", "--logs", "second.log"}));
        QCOMPARE(twice.argumentCount(CliArguments::LogsFile), 2);
        // The parser answers a repeated option with its last value.
        QCOMPARE(twice.argumentValue(CliArguments::LogsFile), QStringLiteral("second.log"));

        CliArguments switches(commandLine({"--allow-force-fw-update", "--testing-server", "-h"}));
        QVERIFY(switches.hasArgument(CliArguments::AllowForceFwUpdate));
        QVERIFY(switches.hasArgument(CliArguments::TestingServer));
        QVERIFY(switches.hasArgument(CliArguments::Help));
        QVERIFY(!switches.hasArgument(CliArguments::TestingServer, true));
    }

    void singletonFollowsTheObject()
    {
        QVERIFY(!CliArguments::instance());
        {
            CliArguments cli(commandLine({}));
            QCOMPARE(CliArguments::instance(), &cli);
        }
        QVERIFY(!CliArguments::instance());
    }

    void qmlSingletonIsTheObjectAndNotOwned()
    {
        auto* cli = new CliArguments(commandLine({"--minimized"}));
        CliArguments::registerQmlSingleton();
        {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQml 2.15\nimport CppTypes 1.0\nQtObject {\n"
                              "  property bool alone: CliArguments.hasArgument(CliArguments.Minimized, true)\n"
                              "  property int count: CliArguments.argumentsCount()\n}",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QCOMPARE(object->property("alone").toBool(), true);
            QCOMPARE(object->property("count").toInt(), 1);
        }
        // The engine is gone and must not have deleted the object.
        QCOMPARE(CliArguments::instance(), cli);
        delete cli;
    }
};

QTEST_GUILESS_MAIN(tst_CliArguments)
#include "tst_CliArguments.moc"
