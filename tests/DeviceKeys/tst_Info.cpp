#include "DeviceKeys/Info.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <QTest>

#include <stdexcept>

using DeviceKeys::GradientDirection;
using DeviceKeys::Icon;
using DeviceKeys::Info;
using DeviceKeys::Key;
using DeviceKeys::KeyRegion;

namespace {

QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

enum class Failure { Integrity, Range, UnknownEnumerator };

} // namespace

Q_DECLARE_METATYPE(Failure)

class tst_Info : public QObject
{
    Q_OBJECT
private slots:
    void minimalKeyTakesTheDefaults()
    {
        const Info info = Info::fromJson(json(R"({"key": "Key_A", "keyCode": 4, "keyIndex": 12})"));
        QCOMPARE(info.key, Key::Key_A);
        QCOMPARE(info.keyCode, quint16(4));
        QCOMPARE(info.keyIndex, 12);
        QCOMPARE(info.keyLayer, 0);
        QCOMPARE(info.customizable, true);
        QCOMPARE(info.icon, Icon::None);
        QCOMPARE(info.gradientDirection, GradientDirection::UpToDown);
        QVERIFY(info.additionalLedIndexes.isEmpty());
        QVERIFY(info.regions.isEmpty());
        QVERIFY(info.rect.isNull());
    }

    void fieldsAreRead()
    {
        const Info info = Info::fromJson(json(R"({
            "key": "kbEnd", "keyCode": "0x1F", "keyIndex": "-3", "keyLayer": 2, "customizable": 0,
            "icon": "RightArrow", "gradientDirection": 3, "additionalLedIndexes": [7, "8", "0x10"]})"));
        QCOMPARE(info.key, Key::Key_Hiragana_Katakana);
        QCOMPARE(info.keyCode, quint16(31));
        QCOMPARE(info.keyIndex, -3);
        QCOMPARE(info.keyLayer, 2);
        QCOMPARE(info.customizable, false);
        QCOMPARE(info.icon, Icon::RightArrow);
        QCOMPARE(info.gradientDirection, GradientDirection::LeftToRight);
        QCOMPARE(info.additionalLedIndexes, (QVector<qint32>{7, 8, 16}));
    }

    void keyForms_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("name") << R"("Key_Space")" << 42;
        QTest::newRow("alias") << R"("mouseEnd")" << 148;
        QTest::newRow("number") << "42" << 42;
        QTest::newRow("last number") << "148" << 148;
        QTest::newRow("not whole") << "42.5" << 0;
        QTest::newRow("boolean") << "true" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("object") << "{}" << 0;
    }
    void keyForms()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        const QString text = QString(R"({"key": %1, "keyCode": 1, "keyIndex": 1})").arg(key);
        QCOMPARE(int(Info::fromJson(json(text.toUtf8().constData())).key), expected);
    }

    void malformedInputIsRejected_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Failure>("failure");
        QTest::newRow("no keyCode") << R"({"keyIndex": 1})" << Failure::Integrity;
        QTest::newRow("keyCode above 16 bits") << R"({"keyCode": 70000, "keyIndex": 1})" << Failure::Range;
        QTest::newRow("negative keyCode") << R"({"keyCode": -1, "keyIndex": 1})" << Failure::Integrity;
        QTest::newRow("keyCode text") << R"({"keyCode": "four", "keyIndex": 1})" << Failure::Integrity;
        QTest::newRow("keyCode not whole") << R"({"keyCode": 4.5, "keyIndex": 1})" << Failure::Integrity;
        QTest::newRow("no keyIndex") << R"({"keyCode": 1})" << Failure::Integrity;
        QTest::newRow("keyIndex above 32 bits") << R"({"keyCode": 1, "keyIndex": 2147483648})" << Failure::Range;
        QTest::newRow("keyLayer null") << R"({"keyCode": 1, "keyIndex": 1, "keyLayer": null})" << Failure::Integrity;
        QTest::newRow("customizable 2") << R"({"keyCode": 1, "keyIndex": 1, "customizable": 2})" << Failure::Integrity;
        QTest::newRow("customizable text") << R"({"keyCode": 1, "keyIndex": 1, "customizable": "true"})" << Failure::Integrity;
        QTest::newRow("LED index text") << R"({"keyCode": 1, "keyIndex": 1, "additionalLedIndexes": [1, "x"]})" << Failure::Integrity;
        QTest::newRow("unknown key name") << R"({"key": "Key_Nope", "keyCode": 1, "keyIndex": 1})" << Failure::UnknownEnumerator;
        QTest::newRow("key name in lower case") << R"({"key": "key_a", "keyCode": 1, "keyIndex": 1})" << Failure::UnknownEnumerator;
        QTest::newRow("key past the end") << R"({"key": 149, "keyCode": 1, "keyIndex": 1})" << Failure::UnknownEnumerator;
        QTest::newRow("negative key") << R"({"key": -1, "keyCode": 1, "keyIndex": 1})" << Failure::UnknownEnumerator;
        QTest::newRow("huge key") << R"({"key": 1e300, "keyCode": 1, "keyIndex": 1})" << Failure::UnknownEnumerator;
        QTest::newRow("unknown icon") << R"({"keyCode": 1, "keyIndex": 1, "icon": "UpArrow"})" << Failure::UnknownEnumerator;
        QTest::newRow("icon number") << R"({"keyCode": 1, "keyIndex": 1, "icon": 3})" << Failure::UnknownEnumerator;
        QTest::newRow("unknown gradient") << R"({"keyCode": 1, "keyIndex": 1, "gradientDirection": "Up"})" << Failure::UnknownEnumerator;
        QTest::newRow("not an object") << R"([1, 2])" << Failure::Integrity;
    }
    void malformedInputIsRejected()
    {
        QFETCH(QString, text);
        QFETCH(Failure, failure);
        try {
            Info::fromJson(json(text.toUtf8().constData()));
            QFAIL("no exception");
        } catch (const std::out_of_range& e) {
            QCOMPARE(failure, Failure::Range);
            QCOMPARE(e.what(), "Out of range");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(failure, Failure::UnknownEnumerator);
            QVERIFY2(QByteArray(e.what()).startsWith("Unknown "), e.what());
        } catch (const std::runtime_error& e) {
            QCOMPARE(failure, Failure::Integrity);
            QCOMPARE(e.what(), "Integrity check failed!");
        }
    }

    void unknownNameIsNamedInTheError()
    {
        try {
            Info::fromJson(json(R"({"key": "Key_Nope", "keyCode": 1, "keyIndex": 1})"));
            QFAIL("no exception");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(e.what(), R"(Unknown Key name: "Key_Nope")");
        }
    }

    void regions_data()
    {
        QTest::addColumn<QString>("regions");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QVector<KeyRegion>>("expected");
        QTest::newRow("one region, closed here")
            << R"([[{"x": 0.1, "y": 0.2}, {"x": 0.3, "y": 0.2}, {"x": 0.3, "y": 0.4}]])" << QRectF(0.1, 0.2, 0.2, 0.2)
            << QVector<KeyRegion>{KeyRegion({{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0}})};
        QTest::newRow("already closed")
            << R"([[{"x": 1, "y": 1}, {"x": 3, "y": 1}, {"x": 3, "y": 2}, {"x": 1, "y": 1}]])" << QRectF(1, 1, 2, 1)
            << QVector<KeyRegion>{KeyRegion({{0, 0}, {2, 0}, {2, 1}, {0, 0}})};
        QTest::newRow("two regions share one corner")
            << R"([[{"x": 2, "y": 1}, {"x": 4, "y": 1}, {"x": 4, "y": 3}],
                   [{"x": 1, "y": 2}, {"x": 2, "y": 2}, {"x": 2, "y": 5}]])" << QRectF(1, 1, 3, 4)
            << QVector<KeyRegion>{KeyRegion({{1, 0}, {3, 0}, {3, 2}, {1, 0}}), KeyRegion({{0, 1}, {1, 1}, {1, 4}, {0, 1}})};
        QTest::newRow("an empty region stays empty and adds nothing")
            << R"([[], [{"x": 2, "y": 2}, {"x": 3, "y": 2}, {"x": 3, "y": 3}]])" << QRectF(2, 2, 1, 1)
            << QVector<KeyRegion>{KeyRegion(), KeyRegion({{0, 0}, {1, 0}, {1, 1}, {0, 0}})};
        QTest::newRow("only empty regions") << R"([[], "not a list"])" << QRectF()
            << QVector<KeyRegion>{KeyRegion(), KeyRegion()};
        QTest::newRow("malformed points read as 0")
            << R"([[{"x": 1}, 5, {"x": "a", "y": 2}]])" << QRectF(0, 0, 1, 2)
            << QVector<KeyRegion>{KeyRegion({{1, 0}, {0, 0}, {0, 2}, {1, 0}})};
        QTest::newRow("not an array") << R"({"x": 1})" << QRectF() << QVector<KeyRegion>{};
    }
    void regions()
    {
        QFETCH(QString, regions);
        QFETCH(QRectF, rect);
        QFETCH(QVector<KeyRegion>, expected);
        const QString text = QString(R"({"keyCode": 1, "keyIndex": 1, "regions": %1})").arg(regions);
        const Info info = Info::fromJson(json(text.toUtf8().constData()));
        QCOMPARE(info.rect, rect);
        QCOMPARE(info.rect.isNull(), rect.isNull());
        QCOMPARE(info.regions, expected);
    }

    void closingUsesFuzzyEquality()
    {
        const Info info = Info::fromJson(json(R"({"keyCode": 1, "keyIndex": 1, "regions":
            [[{"x": 0.5, "y": 0.5}, {"x": 0.7, "y": 0.5}, {"x": 0.5000000000000001, "y": 0.5}]]})"));
        QCOMPARE(info.regions.at(0).size(), 3);
    }

    void gadgetIsReachableByProperties()
    {
        DeviceKeys::registerMetaTypes();
        const Info info = Info::fromJson(json(R"({"key": "Key_B", "keyCode": 5, "keyIndex": 3, "regions":
            [[{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}]]})"));
        const QMetaObject& mo = Info::staticMetaObject;
        QStringList names;
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            names << mo.property(i).name();
        QCOMPARE(names, (QStringList{"key", "keyCode", "keyIndex", "keyLayer", "customizable", "icon",
                                     "gradientDirection", "regions", "rect"}));
        QCOMPARE(mo.property(mo.indexOfProperty("keyCode")).readOnGadget(&info).toInt(), 5);

        const QVariant regions = mo.property(mo.indexOfProperty("regions")).readOnGadget(&info);
        QCOMPARE(regions.userType(), QMetaType::type("QVector<DeviceKeys::KeyRegion>"));
        QVERIFY(regions.canConvert<QVariantList>());
        const QSequentialIterable iterable = regions.value<QSequentialIterable>();
        QCOMPARE(iterable.size(), 1);
        QCOMPARE(iterable.at(0).value<QPolygonF>().size(), 4);

        QCOMPARE(QMetaType::type("DeviceKeys::Info"), qMetaTypeId<Info>());
        QCOMPARE(QMetaType::type("DeviceKeys::KeyRegion"), int(QMetaType::QPolygonF));
        QVERIFY(QMetaType::type("QList<DeviceKeys::Info>") != QMetaType::UnknownType);
    }
};

QTEST_GUILESS_MAIN(tst_Info)
#include "tst_Info.moc"
