// When Qt Quick is told to draw in software instead of through OpenGL.

#include "platform/graphics/SoftwareRasterizer.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<bool>)

class tst_SoftwareRasterizer : public QObject
{
    Q_OBJECT
private slots:
    void softwareOnlyWhereOpenGlWouldBe_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<std::optional<bool>>("direct");
        QTest::addColumn<bool>("software");
        const std::optional<bool> notX11;
        QTest::newRow("GPU, direct X11") << false << false << true << std::optional<bool>(true) << false;
        QTest::newRow("GPU, Wayland") << false << false << true << notX11 << false;
        QTest::newRow("virtual X server") << false << false << true << std::optional<bool>(false) << true;
        QTest::newRow("no GPU node") << false << false << false << std::optional<bool>(true) << true;
        QTest::newRow("Mesa told to use software") << false << true << true << std::optional<bool>(true) << true;
        QTest::newRow("user chose a backend") << true << true << false << std::optional<bool>(false) << false;
    }

    void softwareOnlyWhereOpenGlWouldBe()
    {
        QFETCH(bool, chosen);
        QFETCH(bool, forced);
        QFETCH(bool, gpu);
        QFETCH(std::optional<bool>, direct);
        QFETCH(bool, software);
        Platform::GraphicsFacts facts;
        facts.backendChosen = chosen;
        facts.softwareForced = forced;
        facts.gpuNodeUsable = gpu;
        facts.x11DirectRendering = direct;
        QCOMPARE(Platform::preferSoftwareSceneGraph(facts), software);
    }

    // What the probe reads from the environment and /dev/dri.
    void probeReadsTheSession()
    {
        QTemporaryDir dri;
        qputenv("QT_QUICK_BACKEND", "software");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        Platform::GraphicsFacts facts = Platform::probeGraphics(QStringLiteral("offscreen"), dri.path());
        QVERIFY(facts.backendChosen);
        QVERIFY(facts.softwareForced);
        QVERIFY(!facts.gpuNodeUsable);
        QVERIFY(!facts.x11DirectRendering.has_value());

        qunsetenv("QT_QUICK_BACKEND");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "0");
        QFile node(dri.filePath(QStringLiteral("renderD128")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        facts = Platform::probeGraphics(QStringLiteral("offscreen"), dri.path());
        QVERIFY(!facts.backendChosen);
        QVERIFY(!facts.softwareForced);
        QVERIFY(facts.gpuNodeUsable);
    }
};

QTEST_GUILESS_MAIN(tst_SoftwareRasterizer)
#include "tst_SoftwareRasterizer.moc"
