// The haptics waveform painted into an image, as the scene graph has it
// painted: the base line, the pulses of each tick shape and the envelope that
// the speed compensation bends.

#include "L06-device-features/DeviceFeatures/Haptics/HapticsGraphItem.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 280; // baseY 240, a full pulse 180 high
constexpr int kBaseY = 240;

struct Graph
{
    HapticsGraphItem item;

    Graph(HapticsProperties::TickMode mode, double amplitude, double frequency, double pulseWidth, double compensation,
          int height = kHeight)
    {
        item.setTickMode(mode);
        item.setAmplitude(amplitude);
        item.setFrequency(frequency);
        item.setPulseWidth(pulseWidth);
        item.setCompensation(compensation);
        item.setBaseLineColor(Qt::blue);
        item.setGraphColor(Qt::black);
        item.setGraphShadowColor(Qt::black);
        item.setSize(QSizeF(kWidth, height));
    }

    QImage render()
    {
        QImage image(kWidth + 20, kHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
        return image;
    }
};

// The highest row of column x that the graph colour covers fully enough; -1 for none.
int topOfGraph(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() > 200 && pixel.blue() < 100)
            return y;
    }
    return -1;
}

bool blank(const QImage& image, int fromY, int toY)
{
    for (int y = fromY; y < toY; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

} // namespace

class tst_HapticsGraphItem : public QObject
{
    Q_OBJECT

private slots:
    void amplitudeZeroDrawsOnlyTheBaseLine()
    {
        Graph graph(HapticsProperties::TickMode::Round, 0, 3, 0.4, 1.0);
        const QImage image = graph.render();
        QVERIFY(blank(image, 0, kBaseY - 6));
        QVERIFY(blank(image, kBaseY + 6, kHeight));
        QVERIFY(!blank(image, kBaseY - 2, kBaseY + 2));
    }

    void twoRoundHumps()
    {
        Graph graph(HapticsProperties::TickMode::Round, 1, 2, 0.5, 0.5);
        const QImage image = graph.render();
        // Pulse k spans t = k/2 to k/2 + 1/4: humps from x = 5 and x = W/2 + 5, peaking a quarter pulse in.
        const int full = kBaseY - (kHeight / 7 * 6 - kHeight / 7 * 1.5); // the top of a full pulse: 60
        QCOMPARE(topOfGraph(image, 5 + kWidth / 8), full - 1);
        QCOMPARE(topOfGraph(image, 5 + kWidth / 2 + kWidth / 8), full - 1);
        // Between the humps and past the second only the base line is drawn.
        for (int x : {5 + 3 * kWidth / 8, 5 + 7 * kWidth / 8})
            QVERIFY2(topOfGraph(image, x) > kBaseY - 6, qPrintable(QString::number(x)));
        // Each hump rises from the base line where its pulse starts.
        const auto paths = graph.item.paths(kWidth, kHeight);
        QCOMPARE(paths.waveform.elementAt(0).y, double(kBaseY));
        QCOMPARE(paths.waveform.elementAt(kWidth / 2).y, double(kBaseY));
        QVERIFY(paths.waveform.elementAt(kWidth / 2 + 10).y < kBaseY - 20);
    }

    void neutralCompensationKeepsTheEnvelopeStraight()
    {
        Graph graph(HapticsProperties::TickMode::Sharp, 0.5, 3, 0.3, 0.5);
        const auto paths = graph.item.paths(kWidth, kHeight);
        const double top = kBaseY - kHeight / 7.0 * 4.5 * 0.5;
        QCOMPARE(paths.envelope.elementCount(), kWidth / 5 + 1);
        for (int i = 0; i < paths.envelope.elementCount(); ++i)
            QCOMPARE(paths.envelope.elementAt(i).y, top);
        // Bent up with more compensation, down with less, past the first pulse period only.
        graph.item.setCompensation(1);
        const auto up = graph.item.paths(kWidth, kHeight).envelope;
        QCOMPARE(up.elementAt(0).y, top);
        QVERIFY(up.elementAt(up.elementCount() - 1).y < top);
        graph.item.setCompensation(0);
        const auto down = graph.item.paths(kWidth, kHeight).envelope;
        QVERIFY(down.elementAt(down.elementCount() - 1).y > top);
    }

    void sharpPulsesAreFlatTopped()
    {
        Graph graph(HapticsProperties::TickMode::Sharp, 1, 2, 0.5, 0.5);
        const QImage image = graph.render();
        const int full = kBaseY - 180;
        for (int x : {5 + kWidth / 16, 5 + kWidth / 8, 5 + 3 * kWidth / 16})
            QCOMPARE(topOfGraph(image, x), full - 1);
    }

    void nothingWithoutHeight()
    {
        Graph graph(HapticsProperties::TickMode::Round, 1, 2, 0.5, 0.5, 0);
        QVERIFY(blank(graph.render(), 0, kHeight));
    }

    void settersSignalRealChangesOnly()
    {
        HapticsGraphItem item;
        item.setAmplitude(0.5);
        QSignalSpy amplitude(&item, &HapticsGraphItem::amplitudeChanged);
        QSignalSpy mode(&item, &HapticsGraphItem::tickModeChanged);
        item.setAmplitude(0.5 + 1e-14);
        QCOMPARE(amplitude.count(), 0);
        item.setAmplitude(0.6);
        QCOMPARE(amplitude.count(), 1);
        item.setTickMode(item.tickMode());
        item.setTickMode(HapticsProperties::TickMode::Sharp);
        QCOMPARE(mode.count(), 1);
    }
};

QTEST_MAIN(tst_HapticsGraphItem)
#include "tst_HapticsGraphItem.moc"
