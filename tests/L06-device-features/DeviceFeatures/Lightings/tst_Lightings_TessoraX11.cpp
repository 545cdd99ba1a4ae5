// The desk pad's interactive effect over the real X11 hooks on a private
// virtual X server: pointer motion synthesised with XTest gives one write at
// full speed when it starts and one at the resting speed once it stops.

#include "TessoraPadRig.h"

#include "desktop/XTestInput.h"

#include <QElapsedTimer>
#include <QTest>

using namespace TessoraPadRig;

namespace {

constexpr std::chrono::milliseconds kIdle{300};

QList<int> speeds(PadRig& pad)
{
    QList<int> result;
    for (const auto& write : pad.headerWrites())
        result << quint8(write.first.at(3));
    return result;
}

} // namespace

class tst_Lightings_TessoraX11 : public QObject
{
    Q_OBJECT

    XTestInput m_input;

private slots:
    void initTestCase()
    {
        LightingParameters::registerMetaTypes();
        if (const QString skip = m_input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
    }

    void pointerMotionDrivesTheEffect()
    {
        PadRig pad(Desktop::createPlatformHookBackend(), kIdle);
        pad.makeReady();
        pad.lighting->setInteractiveEffect(true);
        // The initialisation, the record with the effect on, the resting speed.
        QTRY_COMPARE(speeds(pad), (QList<int>{2, 2, 0}));

        // The hook installs itself on its own thread: move until it hears.
        int x = 10;
        QTRY_VERIFY_WITH_TIMEOUT((m_input.moveTo(QPoint(x += 3, 40)), m_input.sync(), QTest::qWait(20),
                                  speeds(pad).size() == 4),
                                 5000);
        QCOMPARE(speeds(pad).at(3), 4);

        // Keep moving for twice the idle delay: no further write until the pointer rests.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 2 * kIdle.count()) {
            m_input.moveTo(QPoint(x += 3, 60));
            m_input.sync();
            QTest::qWait(30);
        }
        QCOMPARE(speeds(pad).size(), 4);
        QTRY_COMPARE_WITH_TIMEOUT(speeds(pad).size(), 5, 3000);
        QCOMPARE(speeds(pad).at(4), 0);
        QCOMPARE(pad.headerWrites().at(4).second, false);
        QTest::qWait(int(kIdle.count()));
        QCOMPARE(speeds(pad).size(), 5);

        pad.lighting->setInteractiveEffect(false);
        QVERIFY(!pad.lighting->isListening());
    }
};

QTEST_GUILESS_MAIN(tst_Lightings_TessoraX11)
#include "tst_Lightings_TessoraX11.moc"
