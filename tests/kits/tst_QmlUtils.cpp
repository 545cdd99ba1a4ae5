#include "kits/qmlutils/Geometry.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

class tst_QmlUtils : public QObject
{
    Q_OBJECT

private slots:
    void changeAlphaKeepsModelAndComponents();
    void makeAccent_data();
    void makeAccent();
    void polygonsFromEveryForm();
    void scaleAndHitTests();
    void keyModifiersFollowInputEvents();
    void imageUrls();
};

void tst_QmlUtils::imageUrls()
{
    QVERIFY(QmlUtils::isImageUrl(QUrl(QStringLiteral("qrc:/devices/K75/ANSI-US/modelPicture.webp"))));
    QVERIFY(QmlUtils::isImageUrl(QUrl::fromLocalFile(QStringLiteral("/tmp/picture.SVG"))));
    QVERIFY(!QmlUtils::isImageUrl(QUrl()));
    QVERIFY(!QmlUtils::isImageUrl(QUrl(QStringLiteral("qrc:/devices/K75/layout.json"))));
    QVERIFY(!QmlUtils::isImageUrl(QUrl(QStringLiteral("qrc:/devices/webp"))));
}

void tst_QmlUtils::changeAlphaKeepsModelAndComponents()
{
    const QColor hsl = QColor::fromHsl(120, 200, 100);
    const QColor changed = QmlUtils::colorChangeAlpha(hsl, 0.25);
    QCOMPARE(changed.spec(), QColor::Hsl);
    QCOMPARE(changed.hslHue(), 120);
    QVERIFY(std::fabs(changed.alphaF() - 0.25) < 0.001);
    QVERIFY(!QmlUtils::colorChangeAlpha(QColor(), 0.5).isValid());
}

void tst_QmlUtils::makeAccent_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QColor>("expected");

    // Translucent: the same colour, alpha + factor / 2.
    QTest::newRow("translucent") << QColor::fromRgbF(0.2, 0.4, 0.6, 0.3) << 0.4
                                 << QColor::fromRgbF(0.2, 0.4, 0.6, 0.5);
    QTest::newRow("dark is lightened") << QColor::fromHsvF(0.5, 0.8, 0.4) << 0.2
                                       << QColor::fromHsvF(0.5, 0.8, 0.5, 1.0);
    QTest::newRow("pale is saturated") << QColor::fromHsvF(0.5, 0.3, 0.9, 0.6) << 0.2
                                       << QColor::fromHsvF(0.5, 0.4, 0.9, 0.68);
    QTest::newRow("saturated is paled") << QColor::fromHsvF(0.5, 0.9, 0.9, 0.6) << 0.2
                                        << QColor::fromHsvF(0.5, 0.8, 0.9, 0.68);
    // No hue: white only gains alpha.
    QTest::newRow("white") << QColor::fromRgbF(1, 1, 1, 0.6) << 0.2 << QColor::fromHsvF(-1, 0.1, 1, 0.68);
    // Overflowing shifts stay within the colour space.
    QTest::newRow("clamped") << QColor::fromRgbF(0.2, 0.4, 0.6, 0.9) << 3.0 << QColor::fromRgbF(0.2, 0.4, 0.6, 1.0)
                                                                                   .toHsv();
}

void tst_QmlUtils::makeAccent()
{
    QFETCH(QColor, color);
    QFETCH(double, factor);
    QFETCH(QColor, expected);
    const QColor actual = QmlUtils::colorMakeAccent(color, factor);
    QVERIFY(actual.isValid());
    const auto close = [](double a, double b) { return std::fabs(a - b) < 0.002; };
    if (expected.spec() == QColor::Hsv) {
        const QColor hsv = actual.toHsv();
        QVERIFY2(close(hsv.valueF(), expected.valueF()), qPrintable(QString::number(hsv.valueF())));
        QVERIFY2(close(hsv.alphaF(), expected.alphaF()), qPrintable(QString::number(hsv.alphaF())));
        if (factor <= 1)
            QVERIFY2(close(hsv.hsvSaturationF(), expected.hsvSaturationF()) || expected.hsvHueF() < 0,
                     qPrintable(QString::number(hsv.hsvSaturationF())));
    } else {
        QCOMPARE(actual.spec(), expected.spec());
        QVERIFY(close(actual.redF(), expected.redF()) && close(actual.alphaF(), expected.alphaF()));
    }
}

void tst_QmlUtils::polygonsFromEveryForm()
{
    const QPolygonF square({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    QCOMPARE(Geometry::toPolygons(QVariant::fromValue(QVector<QPolygonF>{square})).size(), 1);
    QCOMPARE(Geometry::toPolygons(QVariant::fromValue(square)).first(), square);

    QVariantList points;
    for (const QPointF& p : square)
        points.append(QVariantMap{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
    QCOMPARE(Geometry::toPolygons(QVariantList{QVariant(points)}).first(), square);

    QVERIFY(Geometry::toPolygons(QVariant(42)).isEmpty());
    QVERIFY(Geometry::toPolygons(QVariant()).isEmpty());
    QVERIFY(Geometry::toPolygons(QVariantList{QStringLiteral("no polygon")}).isEmpty());
}

void tst_QmlUtils::scaleAndHitTests()
{
    // An L shape: the notch at the top right is outside.
    const QPolygonF shape({{0, 0}, {0.5, 0}, {0.5, 0.5}, {1, 0.5}, {1, 1}, {0, 1}, {0, 0}});
    const QVariant scaled = Geometry::polygonsScale(QVariant::fromValue(QVector<QPolygonF>{shape}), 100, 40);
    const QPointF offset(10, 20);

    QVERIFY(Geometry::intersectsWithPoint(scaled, offset, {20, 30}));
    QVERIFY(!Geometry::intersectsWithPoint(scaled, offset, {100, 25})); // in the notch
    QVERIFY(!Geometry::intersectsWithPoint(scaled, offset, {5, 30}));   // left of it

    QVERIFY(Geometry::intersectsWithRect(scaled, offset, QRectF(90, 45, 50, 50)));
    QVERIFY(!Geometry::intersectsWithRect(scaled, offset, QRectF(70, 20, 30, 10))); // notch only
    QVERIFY(Geometry::intersectsWithRect(scaled, offset, QRectF(0, 0, 300, 300)));   // encloses it
}

void tst_QmlUtils::keyModifiersFollowInputEvents()
{
    QmlUtils utils;
    QObject receiver;
    QSignalSpy changed(&utils, &QmlUtils::keyModifiersChanged);

    // The press of Alt itself may carry the state before it.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &altDown);
    QCOMPARE(utils.keyModifiers(), int(Qt::AltModifier));

    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(&receiver, &altUp);
    QCOMPARE(utils.keyModifiers(), 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier | Qt::AltModifier);
    QCoreApplication::sendEvent(&receiver, &press);
    QCOMPARE(utils.keyModifiers(), int(Qt::ShiftModifier | Qt::AltModifier));
    // A move may be synthesised without modifiers: it changes nothing.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &move);
    QCOMPARE(utils.keyModifiers(), int(Qt::ShiftModifier | Qt::AltModifier));
    QCOMPARE(changed.count(), 3);
}

QTEST_MAIN(tst_QmlUtils)
#include "tst_QmlUtils.moc"
