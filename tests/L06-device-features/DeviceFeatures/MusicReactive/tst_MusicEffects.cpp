// The four effects and their colour functions against values worked out
// separately from the effects' formulas (hue in degrees and HSV value, or
// exact RGB where the effect mixes colours).

#include "L06-device-features/DeviceFeatures/MusicReactive/MusicEffects.h"

#include <QTest>

#include <memory>

using namespace music_effects;

Q_DECLARE_METATYPE(std::shared_ptr<music_effects::IMusicEffect>)

namespace {

const QColor kBlack(0, 0, 0);

EffectState stateWith(float level, int frame, const QVector<float>& hold = {}, float loudness = 0.0f)
{
    EffectState state;
    state.level = level;
    state.frame = frame;
    state.hold = hold;
    state.loudness = loudness;
    return state;
}

QVector<float> ramp()
{
    QVector<float> values;
    for (int i = 0; i < 22; ++i)
        values << float(i) / 21.0f;
    return values;
}

} // namespace

class tst_MusicEffects : public QObject
{
    Q_OBJECT

private slots:
    void defaultGrid()
    {
        const QVector<QPointF>& grid = defaultLedGrid();
        QCOMPARE(grid.size(), 170);
        QCOMPARE(grid.at(0), QPointF(0.0, 0.0));
        QCOMPARE(grid.at(5), QPointF(0.0, 1.0));
        QCOMPARE(grid.at(13 * 6 + 2), QPointF(13.0 / 27.0, 2.0 / 5.0));
        QCOMPARE(grid.at(167), QPointF(1.0, 1.0));
        QCOMPARE(grid.at(168), QPointF(-1.0, -1.0));
        QCOMPARE(grid.at(169), QPointF(-1.0, -1.0));
    }

    void colourFunctions()
    {
        QCOMPARE(rotatingHue(0, 12.0f), 0.0f);
        QCOMPARE(rotatingHue(60, 12.0f), 330.0f); // backwards, a twelfth of a turn per 60 frames
        QCOMPARE(rotatingHue(12 * 60, 12.0f), 0.0f);
        QCOMPARE(mixColors(QColor(0, 255, 0), QColor(255, 255, 0), 0.4f), QColor(102, 255, 0));
        QCOMPARE(mixColors(QColor(10, 20, 30), QColor(200, 200, 200), 7.0f), QColor(200, 200, 200)); // t clamped
        QCOMPARE(threeStopGradient(1.5f, Qt::green, Qt::yellow, Qt::red), QColor(Qt::red));
        QCOMPARE(threeStopGradient(-0.5f, Qt::green, Qt::yellow, Qt::red), QColor(Qt::green));
        QCOMPARE(shadeRing(-1.0f, 0.5f, 1.0f, 0.15f, 0.0f, 0.0f), kBlack);
        QCOMPARE(shadeRing(0.6f, 0.5f, 1.0f, 0.15f, 0.0f, 0.0f), kBlack);
        QCOMPARE(sampleBands({}, 0.5f), 0.0f);
        QCOMPARE(sampleBands({0.0f, 1.0f, 0.5f}, 0.25f), 0.5f);
        QCOMPARE(sampleBands({0.0f, 1.0f, 0.5f}, 1.0f), 0.5f);
    }

    void dancingNotes_data()
    {
        QTest::addColumn<float>("band");
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("expected");
        // A full band lights all six rows, green at the bottom to red at the top.
        QTest::newRow("1.0 bottom") << 1.0f << 5 << QColor(0, 255, 0);
        QTest::newRow("1.0 second") << 1.0f << 4 << QColor(102, 255, 0);
        // 0.6 in single precision is a hair above 0.6: the green truncates to 203.
        QTest::newRow("1.0 fourth") << 1.0f << 2 << QColor(255, 203, 0);
        QTest::newRow("1.0 top") << 1.0f << 0 << QColor(255, 0, 0);
        // 0.05^0.6 * 6 is about 0.99: one row.
        QTest::newRow("0.05 bottom") << 0.05f << 5 << QColor(0, 255, 0);
        QTest::newRow("0.05 second") << 0.05f << 4 << kBlack;
        QTest::newRow("silence") << 0.0f << 5 << kBlack;
    }

    void dancingNotes()
    {
        QFETCH(float, band);
        QFETCH(int, row);
        QFETCH(QColor, expected);
        EffectState state;
        state.bands = QVector<float>(22, band);
        const DancingNotesEffect effect;
        QCOMPARE(effect.positionMode(), 1);
        for (int column : {0, 13, 27})
            QCOMPARE(effect.colorAt(column / 27.0f, row / 5.0f, state), expected);
    }

    void dancingNotesFollowsTheBandOfItsColumn()
    {
        EffectState state;
        state.bands = QVector<float>(22, 0.0f);
        state.bands[21] = 1.0f;
        const DancingNotesEffect effect;
        QCOMPARE(effect.colorAt(1.0f, 0.0f, state), QColor(255, 0, 0));
        QCOMPARE(effect.colorAt(0.0f, 1.0f, state), kBlack);
        state.bands.clear();
        QCOMPARE(effect.colorAt(1.0f, 1.0f, state), kBlack);
    }

    void ringEffects_data()
    {
        QTest::addColumn<std::shared_ptr<IMusicEffect>>("effect");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<float>("level");
        QTest::addColumn<int>("frame");
        QTest::addColumn<QVector<float>>("hold");
        QTest::addColumn<float>("loudness");
        QTest::addColumn<double>("hue"); // -1: black
        QTest::addColumn<double>("value");

        const auto wings = std::make_shared<AngelWingsEffect>();
        const auto heart = std::make_shared<BlossomingHeartEffect>();
        const auto waves = std::make_shared<SurgingSoundWavesEffect>();
        const QVector<float> none;
        // Level 0: radius 0.33, v = 0.15 + 0.85 * 0.5 * (1 - d / 0.33), hue x * 360.
        QTest::newRow("wings centre") << std::shared_ptr<IMusicEffect>(wings) << QPointF(0.48, 0.0) << 0.0f << 0 << none << 0.0f << 172.8 << 0.575;
        QTest::newRow("wings inside") << std::shared_ptr<IMusicEffect>(wings) << QPointF(0.48, 0.2) << 0.0f << 0 << none << 0.0f << 172.8 << 0.2823;
        QTest::newRow("wings outside") << std::shared_ptr<IMusicEffect>(wings) << QPointF(0.6, 0.1) << 0.0f << 0 << none << 0.0f << -1.0 << 0.0;
        QTest::newRow("wings loud") << std::shared_ptr<IMusicEffect>(wings) << QPointF(0.2, 0.5) << 1.0f << 60 << none << 0.0f << 42.0 << 0.3281;
        QTest::newRow("wings half") << std::shared_ptr<IMusicEffect>(wings) << QPointF(0.7, 0.3) << 0.5f << 30 << none << 0.0f << 237.0 << 0.1967;
        // Level 0 lights only g <= 0.1 around the heart's centre point.
        QTest::newRow("heart centre") << std::shared_ptr<IMusicEffect>(heart) << QPointF(0.49, 0.55) << 0.0f << 0 << none << 0.0f << 0.0 << 0.575;
        QTest::newRow("heart near") << std::shared_ptr<IMusicEffect>(heart) << QPointF(0.49, 0.506) << 0.0f << 0 << none << 0.0f << 24.0 << 0.5325;
        QTest::newRow("heart g 0.25") << std::shared_ptr<IMusicEffect>(heart) << QPointF(0.49, 0.33) << 0.0f << 0 << none << 0.0f << -1.0 << 0.0;
        QTest::newRow("heart outside") << std::shared_ptr<IMusicEffect>(heart) << QPointF(0.0, 0.0) << 1.0f << 0 << none << 0.0f << -1.0 << 0.0;
        QTest::newRow("heart full") << std::shared_ptr<IMusicEffect>(heart) << QPointF(0.3, 0.5) << 1.0f << 90 << none << 0.0f << 85.96 << 0.5362;
        // The left edge (x <= 0.07) is lit even in silence.
        QTest::newRow("waves silent edge") << std::shared_ptr<IMusicEffect>(waves) << QPointF(0.05, 0.0) << 0.0f << 0 << QVector<float>(22, 0.0f) << 0.0f << 0.0 << 0.6071;
        QTest::newRow("waves reach") << std::shared_ptr<IMusicEffect>(waves) << QPointF(0.5, 1.0) << 0.0f << 0 << QVector<float>(22, 0.64f) << 1.0f << 0.0 << 0.6839;
        QTest::newRow("waves beyond") << std::shared_ptr<IMusicEffect>(waves) << QPointF(0.9, 1.0) << 0.0f << 0 << QVector<float>(22, 0.64f) << 1.0f << -1.0 << 0.0;
        QTest::newRow("waves ramp") << std::shared_ptr<IMusicEffect>(waves) << QPointF(0.2, 0.5) << 0.0f << 48 << ramp() << 0.5f << 324.0 << 0.6984;
    }

    void ringEffects()
    {
        QFETCH(std::shared_ptr<IMusicEffect>, effect);
        QFETCH(QPointF, position);
        QFETCH(float, level);
        QFETCH(int, frame);
        QFETCH(QVector<float>, hold);
        QFETCH(float, loudness);
        QFETCH(double, hue);
        QFETCH(double, value);

        QCOMPARE(effect->positionMode(), 0);
        const QColor color = effect->colorAt(float(position.x()), float(position.y()), stateWith(level, frame, hold, loudness));
        QVERIFY(color.isValid());
        QCOMPARE(color.alpha(), 255);
        if (hue < 0) {
            QCOMPARE(color, kBlack);
            return;
        }
        QVERIFY2(std::abs(color.hsvHueF() * 360.0 - hue) < 0.02 || (hue == 0.0 && color.hsvHueF() <= 0.0),
                 qPrintable(QString::number(color.hsvHueF() * 360.0)));
        QVERIFY(std::abs(color.hsvSaturationF() - 0.95) < 1e-4);
        QVERIFY2(std::abs(color.valueF() - value) < 2e-4, qPrintable(QString::number(color.valueF())));
    }

    void wavesLightExactlyTheLeftEdgeInSilence()
    {
        const EffectState silent = stateWith(0.0f, 0, QVector<float>(22, 0.0f));
        const SurgingSoundWavesEffect waves;
        for (const QPointF& point : defaultLedGrid()) {
            if (point.x() < 0)
                continue;
            const bool lit = waves.colorAt(float(point.x()), float(point.y()), silent) != kBlack;
            QCOMPARE(lit, point.x() <= 0.07);
        }
    }
};

QTEST_GUILESS_MAIN(tst_MusicEffects)
#include "tst_MusicEffects.moc"
