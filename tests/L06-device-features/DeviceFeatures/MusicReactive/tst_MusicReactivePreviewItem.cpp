// The Audio Sync preview: its implicit size from the cell size and spacing,
// and the stub's colours painted as the 28 x 6 grid, column by column.

#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactivePreviewItem.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Stub.h"

#include "FakeBandSource.h"
#include "features/FakeDevice.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

struct StubRig
{
    StubRig()
    {
        uid = device.addIdentity();
        stub = device.add<MusicReactive_Stub>(QJsonValue());
        stub->setSpectrumSource(bands.source());
        stub->setTickInterval(1h); // the test ticks
        device.complete();
        uid->setAvailable(true);
        stub->setEnabled(true);
        stub->setMode(IMusicReactive::SurgingSoundWaves);
        bands.sendLoud(0.3f);
        stub->tick();
    }

    FakeBandSource bands;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<MusicReactive_Stub> stub;
};

QImage painted(MusicReactivePreviewItem& item, const QSize& size)
{
    item.setSize(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

} // namespace

class tst_MusicReactivePreviewItem : public QObject
{
    Q_OBJECT

private slots:
    void implicitSize_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("defaults") << -100 << -100 << QSizeF(558, 118);
        QTest::newRow("the device panel's") << 16 << 4 << QSizeF(556, 116);
        QTest::newRow("cell 0 and -5 are ignored") << 0 << -100 << QSizeF(558, 118);
        QTest::newRow("spacing -1 is ignored") << -5 << -1 << QSizeF(558, 118);
        QTest::newRow("spacing 0 is taken") << 10 << 0 << QSizeF(280, 60);
    }

    void implicitSize()
    {
        QFETCH(int, cellSize);
        QFETCH(int, spacing);
        QFETCH(QSizeF, size);
        MusicReactivePreviewItem item;
        if (cellSize != -100)
            item.setCellSize(cellSize);
        if (spacing != -100)
            item.setSpacing(spacing);
        QCOMPARE(QSizeF(item.implicitWidth(), item.implicitHeight()), size);
    }

    void paintsTheGridColumnByColumn()
    {
        auto rig = std::make_unique<StubRig>();
        const QVariantList colors = rig->stub->ledColors();
        QCOMPARE(colors.size(), 170);
        MusicReactivePreviewItem item;
        QSignalSpy sourceSpy(&item, &MusicReactivePreviewItem::sourceChanged);
        item.setSource(rig->stub.get());
        item.setSource(rig->stub.get());
        QCOMPARE(sourceSpy.count(), 1);

        // Cells of 20 x 20 at the implicit size; colour i in column i / 6, row i % 6.
        item.setCellSize(18);
        const QImage image = painted(item, QSize(560, 120));
        const auto centre = [](int index) { return QPoint(index / 6 * 20 + 10, index % 6 * 20 + 10); };
        for (const int index : {0, 1, 6, 100, 167})
            QCOMPARE(image.pixel(centre(index)), colors.at(index).value<QColor>().rgba());
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::transparent)); // between the cells

        // Wider than the cells need: the squares take the height's size, centred in their columns.
        const QImage wide = painted(item, QSize(1120, 120));
        QCOMPARE(wide.pixel(20, 10), colors.at(0).value<QColor>().rgba());
        QCOMPARE(wide.pixelColor(5, 10), QColor(Qt::transparent));

        // A spacing at least the cell's size paints nothing.
        item.setSpacing(20);
        QVERIFY(painted(item, QSize(560, 120)).pixelColor(centre(0)) == QColor(Qt::transparent));

        // A source that goes away reads null and paints nothing.
        item.setSpacing(2);
        rig.reset();
        QVERIFY(!item.source());
        QCOMPARE(painted(item, QSize(560, 120)).pixelColor(centre(0)), QColor(Qt::transparent));
    }
};

QTEST_MAIN(tst_MusicReactivePreviewItem)
#include "tst_MusicReactivePreviewItem.moc"
