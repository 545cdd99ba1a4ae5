#include "KeyStyles/DeviceKeyStyleSet.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// 16-bit components read back as fractions; a little more than their step.
constexpr double kTolerance = 0.002;

bool near(double actual, double expected)
{
    return std::fabs(actual - expected) <= kTolerance;
}

QString describe(const QColor& c)
{
    const QColor hsv = c.toHsv();
    return QStringLiteral("h %1 s %2 v %3 a %4")
        .arg(hsv.hsvHueF())
        .arg(hsv.hsvSaturationF())
        .arg(hsv.valueF())
        .arg(hsv.alphaF());
}

// Hue -1 stands for "no hue to check".
void checkHsv(const QColor& color, double hue, double saturation, double value, double alpha)
{
    const QColor hsv = color.toHsv();
    QVERIFY2(color.isValid(), "invalid colour");
    QVERIFY2((hue < 0 || near(hsv.hsvHueF(), hue)) && near(hsv.hsvSaturationF(), saturation)
                 && near(hsv.valueF(), value) && near(hsv.alphaF(), alpha),
             qPrintable(describe(color)));
}

} // namespace

class tst_DeviceKeyStyleSet : public QObject
{
    Q_OBJECT

private slots:
    void constructionSetsBorderWidths();
    void redLightingDerivesTheStates();
    void darkLightingIsLightened();
    void sameLightingDerivesOnce();
    void invalidLightingKeepsDefaults();
    void preview_data();
    void preview();
    void accentUsesFuzzyEquality();
    void derivationSkipsAndFollowsReplacedStyles();
};

void tst_DeviceKeyStyleSet::constructionSetsBorderWidths()
{
    DeviceKeyStyleSet set;
    QCOMPARE(set.normal()->borderWidth(), 1);
    QCOMPARE(set.normalHovered()->borderWidth(), 1);
    QCOMPARE(set.normalPressed()->borderWidth(), 1);
    QCOMPARE(set.normalInRect()->borderWidth(), 1);
    QCOMPARE(set.selected()->borderWidth(), 0);
    QCOMPARE(set.locked()->borderWidth(), 0);
}

void tst_DeviceKeyStyleSet::redLightingDerivesTheStates()
{
    DeviceKeyStyleSet set;
    set.setLightingColor(Qt::red);
    checkHsv(set.normal()->color(), 0, 1, 1, 0.5);
    checkHsv(set.normal()->borderColor(), 0, 0.9, 1, 0.6);
    checkHsv(set.normalHovered()->color(), 0, 0.85, 1, 0.65);
    checkHsv(set.normalHovered()->borderColor(), 0, 0.75, 1, 0.72);
    checkHsv(set.normalPressed()->color(), 0, 0.7, 1, 0.8);
    checkHsv(set.normalPressed()->borderColor(), 0, 0.6, 1, 0.84);
    // A flat fill: color2 follows.
    QCOMPARE(set.normal()->color2(), set.normal()->color());
}

void tst_DeviceKeyStyleSet::darkLightingIsLightened()
{
    DeviceKeyStyleSet set;
    set.setLightingColor(QColor::fromHsvF(0.6, 1.0, 0.1));
    checkHsv(set.normal()->color(), 0.6, 1, 0.1, 0.5);
    checkHsv(set.normal()->borderColor(), 0.6, 1, 0.2, 0.6);
    checkHsv(set.normalHovered()->color(), 0.6, 1, 0.25, 0.65);
    checkHsv(set.normalHovered()->borderColor(), 0.6, 1, 0.35, 0.72);
    checkHsv(set.normalPressed()->color(), 0.6, 1, 0.4, 0.8);
    checkHsv(set.normalPressed()->borderColor(), 0.6, 1, 0.5, 0.84);
}

void tst_DeviceKeyStyleSet::sameLightingDerivesOnce()
{
    DeviceKeyStyleSet set;
    QSignalSpy lighting(&set, &DeviceKeyStyleSet::lightingColorChanged);
    QSignalSpy normalColor(set.normal(), &Style::colorChanged);
    set.setLightingColor(Qt::red);
    set.setLightingColor(Qt::red);
    QCOMPARE(lighting.count(), 1);
    QCOMPARE(normalColor.count(), 1);
}

void tst_DeviceKeyStyleSet::invalidLightingKeepsDefaults()
{
    DeviceKeyStyleSet set;
    QSignalSpy lighting(&set, &DeviceKeyStyleSet::lightingColorChanged);
    set.setLightingColor(QColor());
    QCOMPARE(lighting.count(), 0);
    QCOMPARE(set.normal()->color(), QColor(0, 128, 0));
}

void tst_DeviceKeyStyleSet::preview_data()
{
    QTest::addColumn<QColor>("preview");
    QTest::addColumn<double>("accent");
    QTest::addColumn<double>("fillValue");
    QTest::addColumn<double>("fillSaturation");
    QTest::addColumn<double>("fillAlpha");
    QTest::addColumn<double>("borderAlpha");

    // Translucent previews only gain alpha.
    QTest::newRow("alpha 0.4, accent 0") << QColor::fromHsvF(0.3, 1, 1, 0.4) << 0.0 << 1.0 << 1.0 << 0.4 << 0.5;
    QTest::newRow("alpha 0.4, accent 0.2") << QColor::fromHsvF(0.3, 1, 1, 0.4) << 0.2 << 1.0 << 1.0 << 0.5 << 0.6;
    // At alpha 0.5, as the view feeds it, the stored alpha reads above 0.5.
    QTest::newRow("alpha 0.5, accent 0") << QColor::fromHsvF(0.3, 1, 1, 0.5) << 0.0 << 1.0 << 1.0 << 0.5 << 0.6;
    QTest::newRow("alpha 0.5, accent 0.2") << QColor::fromHsvF(0.3, 1, 1, 0.5) << 0.2 << 1.0 << 0.9 << 0.6 << 0.7;
}

void tst_DeviceKeyStyleSet::preview()
{
    QFETCH(QColor, preview);
    QFETCH(double, accent);
    QFETCH(double, fillValue);
    QFETCH(double, fillSaturation);
    QFETCH(double, fillAlpha);
    QFETCH(double, borderAlpha);

    DeviceKeyStyleSet set;
    set.setLightingColorPreviewAccent(accent);
    set.setLightingColorPreview(preview);
    checkHsv(set.normalInRect()->color(), 0.3, fillSaturation, fillValue, fillAlpha);
    QVERIFY2(near(set.normalInRect()->borderColor().alphaF(), borderAlpha),
             qPrintable(describe(set.normalInRect()->borderColor())));
}

void tst_DeviceKeyStyleSet::accentUsesFuzzyEquality()
{
    DeviceKeyStyleSet set;
    set.setLightingColorPreview(QColor::fromHsvF(0.3, 1, 1, 0.4));
    QSignalSpy accent(&set, &DeviceKeyStyleSet::lightingColorPreviewAccentChanged);
    set.setLightingColorPreviewAccent(0.0);
    set.setLightingColorPreviewAccent(1e-300);
    QCOMPARE(accent.count(), 1);
    set.setLightingColorPreviewAccent(0.2);
    set.setLightingColorPreviewAccent(0.2 + 1e-15);
    QCOMPARE(accent.count(), 2);
    QVERIFY(near(set.normalInRect()->color().alphaF(), 0.5));
}

void tst_DeviceKeyStyleSet::derivationSkipsAndFollowsReplacedStyles()
{
    DeviceKeyStyleSet set;
    Style replacement;
    set.setNormalHovered(&replacement);
    set.setNormalPressed(nullptr);
    set.setLightingColor(Qt::red);
    checkHsv(replacement.color(), 0, 0.85, 1, 0.65);
    // The set's own hovered style was not touched.
    QCOMPARE(set.findChildren<Style*>().count(), 10);
}

QTEST_GUILESS_MAIN(tst_DeviceKeyStyleSet)
#include "tst_DeviceKeyStyleSet.moc"
