// In-place firmware updates in the real program over emulated hardware
// (zel_inplace_flow): T2 and T3 through their Telink OTA interface, P1 through
// its Realtek update interface; the offer, the progress with scanning paused,
// and the device back with its new version.

#include "ZelProcess.h"

#include <QTest>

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
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_INPLACE_FLOW_BINARY));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), sandbox.filePath(QStringLiteral("shots")));
        zel.setEnvironmentVariable(QStringLiteral("ZEL_INPLACE_MODEL"), model);
        QVERIFY(zel.run({"-vv"}, 300000));
        const QString out = zel.standardOutput();
        QVERIFY2(zel.exitCode() == 0, qPrintable(out));
        for (const QString& line : {QStringLiteral("Stage offer: Update firmware (100 to %1)\n").arg(version),
                                    QStringLiteral("Stage progress: closing locked yes\n"),
                                    QStringLiteral("Stage done: version %1, closing locked no\n").arg(version)})
            QVERIFY2(out.contains(line), qPrintable(out));

        // Every value the feature reported: rising in whole steps to 100.
        const QStringList progressLines = out.split(QLatin1Char('\n')).filter(QStringLiteral("Progress: "));
        QCOMPARE(progressLines.size(), 1);
        const QStringList values = progressLines.first().mid(10).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(!values.isEmpty());
        QCOMPARE(values.last(), QStringLiteral("100"));
        int previous = 0;
        for (const QString& value : values) {
            const int progress = value.toInt();
            QVERIFY2(progress > previous, qPrintable(progressLines.first()));
            if (largestStep > 0)
                QVERIFY2(progress - previous <= largestStep, qPrintable(progressLines.first()));
            previous = progress;
        }

        const QStringList lines = zel.logLines();
        QVERIFY(!lines.filter(QStringLiteral("Polling is disabled. Skipping")).isEmpty());
        QCOMPARE(lines.filter(QStringLiteral("[Warn    ] [qml")).size(), 0);
        QCOMPARE(lines.filter(QStringLiteral("Firmware update failed")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ZelInPlaceFirmware)
#include "tst_ZelInPlaceFirmware.moc"
