// In-place firmware updates in the real program over emulated hardware
// (zel_inplace_flow): T2 and T3 through their Telink OTA interface, P1 through
// its Realtek update interface; the offer, the progress with scanning paused
// and the window locked, and the device back with its new version; and the
// lock held while another device is selected, until the update ends.

#include "ZelProcess.h"

#include <QTest>

namespace {

struct Run
{
    QString out;
    QStringList log;
};

// The flow of one model, with the other device's scenario ("" for none).
bool runFlow(const QString& model, const QString& other, Run& run)
{
    ZelSandbox sandbox;
    ZelProcess zel(sandbox, QStringLiteral(ZEL_INPLACE_FLOW_BINARY));
    zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
    zel.setEnvironmentVariable(QStringLiteral("ZEL_INPLACE_MODEL"), model);
    zel.setEnvironmentVariable(QStringLiteral("ZEL_INPLACE_OTHER"), other);
    if (!zel.run({"-vv"}, 300000))
        return false;
    run.out = zel.standardOutput();
    run.log = zel.logLines();
    if (zel.exitCode() != 0) {
        qWarning("%s", qPrintable(run.out));
        return false;
    }
    return true;
}

// The install progress values the feature reported, in order.
QList<int> progressValues(const QString& out)
{
    QList<int> values;
    const QStringList lines = out.split(QLatin1Char('\n')).filter(QStringLiteral("Progress: "));
    if (lines.size() == 1) {
        for (const QString& value : lines.first().mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << value.toInt();
    }
    return values;
}

const QString kLocked = QStringLiteral("closing locked yes, still open after a close request yes, scanning paused");

} // namespace

class tst_ZelInPlaceFirmware : public QObject
{
    Q_OBJECT

private slots:
    void updatedFromTheWindow_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("largestStep"); // 0: only the last value is known
        QTest::newRow("T2, short reports") << "T2" << "102" << 1;
        QTest::newRow("T3, long reports") << "T3" << "102" << 2;
        QTest::newRow("P1, Realtek") << "P1" << "105" << 0;
    }
    void updatedFromTheWindow()
    {
        QFETCH(QString, model);
        QFETCH(QString, version);
        QFETCH(int, largestStep);
        Run run;
        QVERIFY(runFlow(model, QString(), run));
        for (const QString& line : {QStringLiteral("Stage offer: Update firmware (100 to %1)\n").arg(version),
                                    QStringLiteral("Stage progress: closing locked yes\n"),
                                    QStringLiteral("Unlocked at: none\n"),
                                    QStringLiteral("Stage done: version %1, closing locked no\n").arg(version)})
            QVERIFY2(run.out.contains(line), qPrintable(run.out));

        // Every value the feature reported: rising in whole steps to 100.
        const QList<int> values = progressValues(run.out);
        QVERIFY2(!values.isEmpty(), qPrintable(run.out));
        QCOMPARE(values.last(), 100);
        int previous = 0;
        for (const int progress : values) {
            QVERIFY2(progress > previous, qPrintable(run.out));
            if (largestStep > 0)
                QVERIFY2(progress - previous <= largestStep, qPrintable(run.out));
            previous = progress;
        }

        QVERIFY(!run.log.filter(QStringLiteral("Polling is disabled. Skipping")).isEmpty());
        QCOMPARE(run.log.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(run.log.filter(QStringLiteral("Firmware update failed")).size(), 0);
    }

    // Another device selected while a T2 updates: quitting, closing, scanning
    // and selection stay locked until the update ends, which it does when the
    // T2 restarts with its new firmware, or when it is unplugged mid-transfer;
    // then it is found again.
    void lockedWhileAnotherDeviceIsSelected_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("restart") << "restart"
                                 << QStringList{QStringLiteral("Stage other selected: ") + kLocked,
                                                QStringLiteral("Stage restart due: ") + kLocked,
                                                QStringLiteral("Unlocked at: none"),
                                                QStringLiteral("Stage done: version 102, closing locked no")};
        QTest::newRow("replug") << "replug"
                                << QStringList{QStringLiteral("Stage other selected: ") + kLocked,
                                               QStringLiteral("Stage unplugged: closing locked no"),
                                               QStringLiteral("Unlocked at: none"),
                                               QStringLiteral("Stage back: version 100 offered 102, closing locked no")};
    }
    void lockedWhileAnotherDeviceIsSelected()
    {
        QFETCH(QString, other);
        QFETCH(QStringList, lines);
        Run run;
        QVERIFY(runFlow(QStringLiteral("T2"), other, run));
        for (const QString& line : lines)
            QVERIFY2(run.out.contains(line + QLatin1Char('\n')), qPrintable(run.out));
        QVERIFY2(!progressValues(run.out).isEmpty(), qPrintable(run.out));
        QCOMPARE(run.log.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ZelInPlaceFirmware)
#include "tst_ZelInPlaceFirmware.moc"
