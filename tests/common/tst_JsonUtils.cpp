#include "common/JsonUtils.h"

#include "support/ThrownError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPolygonF>
#include <QRgba64>
#include <QTest>

using TestSupport::kIntegrityCheckFailed;
using TestSupport::kOutOfRange;
using TestSupport::thrownBy;

namespace {

QJsonValue parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

QColor extendedRgb(quint16 r, quint16 g, quint16 b, quint16 a)
{
    return QColor(QRgba64::fromRgba64(r, g, b, a)).toExtendedRgb();
}

} // namespace

class tst_JsonUtils : public QObject
{
    Q_OBJECT

private slots:
    void readBool_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("error");

        QTest::newRow("true") << QJsonValue(true) << true << QString();
        QTest::newRow("false") << QJsonValue(false) << false << QString();
        QTest::newRow("one") << QJsonValue(1) << true << QString();
        QTest::newRow("zero") << QJsonValue(0) << false << QString();
        QTest::newRow("negative zero") << QJsonValue(-0.0) << false << QString();
        QTest::newRow("two") << QJsonValue(2) << false << kIntegrityCheckFailed;
        QTest::newRow("minus one") << QJsonValue(-1) << false << kIntegrityCheckFailed;
        QTest::newRow("half") << QJsonValue(0.5) << false << kIntegrityCheckFailed;
        QTest::newRow("tiny") << QJsonValue(1e-300) << false << kIntegrityCheckFailed;
        QTest::newRow("beyond int") << QJsonValue(4294967297.0) << false << kIntegrityCheckFailed;
        QTest::newRow("text true") << QJsonValue(QStringLiteral("true")) << false << kIntegrityCheckFailed;
        QTest::newRow("text 1") << QJsonValue(QStringLiteral("1")) << false << kIntegrityCheckFailed;
        QTest::newRow("null") << QJsonValue() << false << kIntegrityCheckFailed;
        QTest::newRow("missing key") << QJsonValue(QJsonValue::Undefined) << false << kIntegrityCheckFailed;
    }

    void readBool()
    {
        QFETCH(QJsonValue, json);
        QFETCH(bool, expected);
        QFETCH(QString, error);

        // Start from the opposite of the outcome so that an unwanted write shows.
        for (const bool start : {false, true}) {
            bool out = start;
            QCOMPARE(thrownBy([&] { JsonUtils::readBool(json, out); }), error);
            QCOMPARE(out, error.isEmpty() ? expected : start);
        }
    }

    void lenientReadersFallBackWithoutError()
    {
        double number = 5;
        JsonUtils::readDouble(QStringLiteral("3"), number);
        QCOMPARE(number, 0.0);
        JsonUtils::readDouble(2.5, number);
        QCOMPARE(number, 2.5);

        QString text = QStringLiteral("old");
        JsonUtils::readString(12, text);
        QCOMPARE(text, QString());
        JsonUtils::readString(QStringLiteral("new"), text);
        QCOMPARE(text, QStringLiteral("new"));

        QJsonObject object{{"old", 1}};
        JsonUtils::readObject(QJsonArray{1, 2}, object);
        QCOMPARE(object, QJsonObject());

        QJsonValue value;
        JsonUtils::readValue(QJsonArray{1, 2}, value);
        QCOMPARE(value, QJsonValue(QJsonArray{1, 2}));

        QCOMPARE(JsonUtils::writeBool(true), QJsonValue(true));
        QCOMPARE(JsonUtils::writeString(QStringLiteral("x")), QJsonValue(QStringLiteral("x")));
        QCOMPARE(JsonUtils::writeObject(QJsonObject{{"k", 2}}), QJsonValue(QJsonObject{{"k", 2}}));
        QCOMPARE(JsonUtils::writeValue(QJsonValue(3)), QJsonValue(3));
    }

    void readPointList()
    {
        QPolygonF polygon(QVector<QPointF>{QPointF(9, 9)});
        JsonUtils::readPointList(QJsonDocument::fromJson(R"([{"x": 1.5, "y": -2}, {"x": 3}, 7, {"x": "4", "y": 5}])")
                                     .array(),
                                 polygon);
        QCOMPARE(polygon, QPolygonF(QVector<QPointF>{QPointF(1.5, -2), QPointF(3, 0), QPointF(0, 0), QPointF(0, 5)}));

        JsonUtils::readPointList(parse(R"({"x": 1, "y": 2})"), polygon);
        QVERIFY(polygon.isEmpty());
    }

    void readColor_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<QColor>("expected"); // after a failure: what the output holds
        QTest::addColumn<QString>("error");

        const QColor zeroRgb = QColor::fromRgb(0, 0, 0, 0);
        QTest::newRow("opaque red") << parse(R"({"spec": 1, "r": 255, "g": 0, "b": 0, "a": 255})")
                                    << QColor(255, 0, 0, 255) << QString();
        QTest::newRow("components as text") << parse(R"({"spec": 1, "r": "0xFF", "g": "0", "b": "0", "a": "255"})")
                                            << QColor(255, 0, 0, 255) << QString();
        QTest::newRow("spec as text") << parse(R"({"spec": "1", "r": 1, "g": 2, "b": 3, "a": 4})")
                                      << QColor(1, 2, 3, 4) << QString();
        QTest::newRow("hsv without hue") << parse(R"({"spec": 2, "h": -1, "s": 0, "v": 128, "a": 255})")
                                         << QColor::fromHsv(-1, 0, 128, 255) << QString();
        QTest::newRow("cmyk") << parse(R"({"spec": 3, "c": 10, "m": 20, "y": 30, "k": 40, "a": 50})")
                              << QColor::fromCmyk(10, 20, 30, 40, 50) << QString();
        QTest::newRow("hsl") << parse(R"({"spec": 4, "h": 359, "s": 1, "l": 2, "a": 3})")
                             << QColor::fromHsl(359, 1, 2, 3) << QString();
        QTest::newRow("extended rgb, 16-bit range")
            << parse(R"({"spec": 5, "r": 65535, "g": 0, "b": 1, "a": 1000})")
            << QColor(QRgba64::fromRgba64(65535, 0, 1, 1000)) << QString();
        QTest::newRow("invalid") << parse(R"({"spec": 0})") << QColor() << QString();
        QTest::newRow("unknown spec") << parse(R"({"spec": 9, "r": 1})") << QColor() << QString();

        QTest::newRow("no alpha") << parse(R"({"spec": 1, "r": 255, "g": 0, "b": 0})") << zeroRgb
                                  << kIntegrityCheckFailed;
        QTest::newRow("fractional component") << parse(R"({"spec": 1, "r": 1.5, "g": 0, "b": 0, "a": 0})") << zeroRgb
                                              << kIntegrityCheckFailed;
        QTest::newRow("component beyond int32")
            << parse(R"({"spec": 1, "r": 3000000000, "g": 0, "b": 0, "a": 0})") << zeroRgb << kOutOfRange;
        QTest::newRow("extended component beyond 16 bits")
            << parse(R"({"spec": 5, "r": 70000, "g": 0, "b": 0, "a": 0})") << extendedRgb(0, 0, 0, 0) << kOutOfRange;
        QTest::newRow("extended negative component")
            << parse(R"({"spec": 5, "r": -1, "g": 0, "b": 0, "a": 0})") << extendedRgb(0, 0, 0, 0)
            << kIntegrityCheckFailed;
    }

    void readColor()
    {
        QFETCH(QJsonValue, json);
        QFETCH(QColor, expected);
        QFETCH(QString, error);

        QColor out(Qt::blue);
        QCOMPARE(thrownBy([&] { JsonUtils::readColor(json, out); }), error);
        QCOMPARE(out, expected);
        QCOMPARE(out.spec(), expected.spec());
        QCOMPARE(out.rgba64(), expected.rgba64());
    }

    void readColorWithoutSpecLeavesOutput_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::newRow("text") << QJsonValue(QStringLiteral("red"));
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("spec null") << parse(R"({"spec": null})");
        QTest::newRow("spec fraction") << parse(R"({"spec": 1.5, "r": 0, "g": 0, "b": 0, "a": 0})");
    }

    void readColorWithoutSpecLeavesOutput()
    {
        QFETCH(QJsonValue, json);
        QColor out(Qt::blue);
        QCOMPARE(thrownBy([&] { JsonUtils::readColor(json, out); }), kIntegrityCheckFailed);
        QCOMPARE(out, QColor(Qt::blue));
    }

    void writeColor()
    {
        QCOMPARE(JsonUtils::writeColor(QColor()), parse(R"({"spec": 0})"));
        QCOMPARE(JsonUtils::writeColor(QColor(255, 0, 0, 128)), parse(R"({"spec": 1, "r": 255, "g": 0, "b": 0, "a": 128})"));
        QCOMPARE(JsonUtils::writeColor(QColor::fromHsv(-1, 0, 7, 8)), parse(R"({"spec": 2, "h": -1, "s": 0, "v": 7, "a": 8})"));
        QCOMPARE(JsonUtils::writeColor(extendedRgb(65535, 0, 1000, 2000)),
                 parse(R"({"spec": 5, "r": 65535, "g": 0, "b": 1000, "a": 2000})"));

        // A stored 16-bit colour reads back as RGB and is saved again unrounded;
        // an RGB colour of whole 8-bit components keeps the 8-bit form.
        const QJsonValue stored = parse(R"({"spec": 5, "r": 65535, "g": 1, "b": 1000, "a": 12345})");
        QColor read;
        JsonUtils::readColor(stored, read);
        QCOMPARE(JsonUtils::writeColor(read), stored);
        JsonUtils::readColor(parse(R"({"spec": 5, "r": 65535, "g": 257, "b": 0, "a": 65535})"), read);
        QCOMPARE(JsonUtils::writeColor(read), parse(R"({"spec": 1, "r": 255, "g": 1, "b": 0, "a": 255})"));
    }

    void colorRoundTrip_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::newRow("invalid") << QColor();
        QTest::newRow("rgb") << QColor(1, 2, 3, 4);
        QTest::newRow("rgb extremes") << QColor(0, 255, 0, 255);
        QTest::newRow("hsv") << QColor::fromHsv(359, 1, 2, 3);
        QTest::newRow("hsv without hue") << QColor::fromHsv(-1, 0, 5, 6);
        QTest::newRow("cmyk") << QColor::fromCmyk(1, 2, 3, 4, 5);
        QTest::newRow("hsl") << QColor::fromHsl(200, 3, 4, 5);
        QTest::newRow("hsl without hue") << QColor::fromHsl(-1, 0, 4, 5);
        QTest::newRow("extended rgb") << extendedRgb(65000, 1, 32768, 12345);
        QTest::newRow("extended rgb extremes") << extendedRgb(0, 65535, 0, 65535);
    }

    void colorRoundTrip()
    {
        QFETCH(QColor, color);
        const QJsonValue written = JsonUtils::writeColor(color);
        QColor read;
        JsonUtils::readColor(written, read);
        QCOMPARE(read.rgba64(), color.rgba64());
        if (color.spec() == QColor::ExtendedRgb) {
            // Comes back as the RGB colour of the same 16-bit components.
            QCOMPARE(read, QColor(color.rgba64()));
            QCOMPARE(read.spec(), QColor::Rgb);
            return;
        }
        QCOMPARE(read, color);
        QCOMPARE(read.spec(), color.spec());
        // Writing what was read gives the same object again: nothing drifts.
        QCOMPARE(JsonUtils::writeColor(read), written);
    }

    void readColorString_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("alpha first") << QJsonValue(QStringLiteral("#80FF0000")) << QColor(255, 0, 0, 128);
        QTest::newRow("six digits") << QJsonValue(QStringLiteral("#00ff7f")) << QColor(0, 255, 127);
        QTest::newRow("three digits") << QJsonValue(QStringLiteral("#f00")) << QColor(255, 0, 0);
        QTest::newRow("name") << QJsonValue(QStringLiteral("blue")) << QColor(0, 0, 255);
        QTest::newRow("no colour name") << QJsonValue(QStringLiteral("not a colour")) << QColor();
        QTest::newRow("bad digits") << QJsonValue(QStringLiteral("#12345")) << QColor();
        QTest::newRow("number") << QJsonValue(0xFF0000) << QColor();
        QTest::newRow("colour object") << parse(R"({"spec": 1, "r": 255, "g": 0, "b": 0, "a": 255})") << QColor();
    }

    void readColorString()
    {
        QFETCH(QJsonValue, json);
        QFETCH(QColor, expected);
        QColor out(Qt::green);
        JsonUtils::readColorString(json, out);
        QCOMPARE(out, expected);
    }
};

QTEST_GUILESS_MAIN(tst_JsonUtils)
#include "tst_JsonUtils.moc"
