// The real program while a pairing runs: an emulated K87W and D87 are coupled
// and paired; meanwhile the window refuses to close and the tray's "Quit" is
// disabled; once paired, both work again.

#include "ZelProcess.h"

#include <QTest>

class tst_ZelPairing : public QObject
{
    Q_OBJECT

private slots:
    void pairingLocksTheWayOut()
    {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_PAIRING_BINARY));
        const QString shots = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            zel.setEnvironmentVariable(QStringLiteral("ZEL_SCREENSHOT_DIR"), shots);
        QVERIFY(zel.run({}, 120000));
        const QString out = zel.standardOutput();
        QVERIFY2(out.contains(QStringLiteral("Couple formed")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Pairing started")));
        QVERIFY2(out.contains(QStringLiteral("While pairing: window visible after close=true tray quit enabled=false")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("Paired")));
        QVERIFY(out.contains(QStringLiteral("After pairing: tray quit enabled=true")));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ZelPairing)
#include "tst_ZelPairing.moc"
