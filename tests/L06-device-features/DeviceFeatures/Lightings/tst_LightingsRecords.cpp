// The chip-vendor lighting's byte tables, device records and stored record.

#include "L06-device-features/DeviceFeatures/Lightings/LightingsDeviceFormat.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Remaps.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"

#include "ThrownError.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using P = LightingParameters;
using Record = LightingsSettings_v0_3_9;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonValue envelope(const QJsonObject& content, int version)
{
    return QJsonObject{{"content", content}, {"version", version}};
}

// A version-2 content object of the record, to edit.
QJsonObject contentOf(const Record& record)
{
    return record.writeJsonContent();
}

Record read(const QJsonValue& stored)
{
    Record record;
    JsonSerialization::readVersioned(stored, record, false);
    return record;
}

} // namespace

class tst_LightingsRecords : public QObject
{
    Q_OBJECT

private slots:
    void modeBytes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("byte");

        QTest::newRow("Static, Regular") << int(P::Static) << int(P::Regular) << 0x03;
        QTest::newRow("Static, Reduced") << int(P::Static) << int(P::Reduced) << 0x02;
        QTest::newRow("Static, Side") << int(P::Static) << int(P::Side) << 0x05;
        QTest::newRow("Custom, RegularVorlan") << int(P::Custom) << int(P::RegularVorlan) << 0x04;
        QTest::newRow("SineWave, ExtendedVorlan") << int(P::SineWave) << int(P::ExtendedVorlan) << 0x22;
        QTest::newRow("Rainbow, Regular: none") << int(P::Rainbow) << int(P::Regular) << 0x00;
        QTest::newRow("Curve, Tessora") << int(P::Curve) << int(P::Tessora) << 0x04;
    }

    void modeBytes()
    {
        QFETCH(int, mode);
        QFETCH(int, table);
        QFETCH(int, byte);
        QCOMPARE(int(remapMode(P::Mode(mode), P::MappingTable(table))), byte);
    }

    void reverseLookUps()
    {
        QCOMPARE(modeFromByte(0x00, P::Regular), std::optional(P::Wave));
        QCOMPARE(modeFromByte(0x10, P::Regular), std::optional<P::Mode>());
        QCOMPARE(modeFromByte(0x28, P::ExtendedVorlan), std::optional(P::Meteor));
        QCOMPARE(modeFromByte(0x43, P::Regular), std::optional<P::Mode>()); // overlay bit set
        QCOMPARE(remapDirection(P::Left), quint8(0x01));
        QCOMPARE(remapDirection(P::Right), quint8(0x00));
        QCOMPARE(remapDirection(P::Vertical), quint8(0x00));
        QCOMPARE(directionFromByte(0x00), std::optional(P::Right));
        QCOMPARE(directionFromByte(0x04), std::optional<P::Direction>());
        QCOMPARE(remapRandomFlag(P::On), quint8(0x01));
        QCOMPARE(getRemapModeMap(P::Regular).size(), 22);
        QCOMPARE(getRemapModeMap(P::ExtendedVorlan).size(), 19);

        Log::LogCapture capture;
        QVERIFY(getRemapModeMap(P::MappingTable(6)).isEmpty());
        QCOMPARE(remapMode(P::Static, P::MappingTable(6)), quint8(0));
        QCOMPARE(capture.count("Wrong mapping table to remap modes!"), 2);
    }

    void header()
    {
        Record record;
        record.mode = P::Static;
        record.color = QColor("#0000FF");
        QCOMPARE(LightingsHeader::fromSettings(record, P::Regular, false).toBytes(),
                 bytes({0x03, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF}));
        QCOMPARE(LightingsHeader::fromSettings(record, P::Regular, true).toBytes(),
                 bytes({0x43, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF}));

        // Wave and Right are both 0; a mode the table lacks is 0 too; brightness keeps its low 8 bits.
        record.mode = P::Meteor;
        record.direction = P::Right;
        record.brightness = 260;
        record.random = P::On;
        record.color = QColor::fromHsv(0, 255, 255, 10);
        QCOMPARE(LightingsHeader::fromSettings(record, P::Regular, true).toBytes(),
                 bytes({0x40, 0x04, 0x02, 0x00, 0x01, 0xFF, 0x00, 0x00}));

        const auto back = LightingsHeader::fromBytes(bytes({0x28, 0xFF, 0x03, 0x06, 0x01, 1, 2, 3, 9}));
        QVERIFY(back);
        QCOMPARE(back->decodedMode(P::ExtendedVorlan), std::optional(P::Meteor));
        QCOMPARE(back->decodedDirection(), std::optional(P::Clockwise));
        QCOMPARE(back->brightness, quint8(255));
        QVERIFY(!LightingsHeader::fromBytes(bytes({1, 2, 3})));

        QCOMPARE(LightingsEnabledPacket::fromEnabled(false).toBytes(), bytes({0x01}));
        QVERIFY(LightingsEnabledPacket::fromBytes(bytes({0x00}))->enabled());
        QVERIFY(!LightingsEnabledPacket::fromBytes(bytes({0x07}))->enabled());
        QVERIFY(!LightingsEnabledPacket::fromBytes(QByteArray()));
    }

    void customColoursBlock()
    {
        using namespace LightingsDeviceFormat;
        const QVector<QColor> ten(10, QColor(1, 2, 3));
        QByteArray block = customColorsBlock(ten, std::nullopt);
        QCOMPARE(block.size(), 378);
        QCOMPARE(block.mid(27, 3), bytes({1, 2, 3}));
        QCOMPARE(block.mid(30), QByteArray(378 - 30, '\0'));

        QVector<QColor> many(130, QColor(9, 9, 9));
        many[125] = QColor(7, 7, 7);
        block = customColorsBlock(many, std::nullopt);
        QCOMPARE(block.size(), 378);
        QCOMPARE(block.right(3), bytes({7, 7, 7}));

        IndexTable table;
        for (int i = 0; i < kCustomColorsCount; ++i)
            table[std::size_t(i)] = quint8(i);
        table[5] = 0xFF;
        table[6] = 125;
        table[125] = 0xFE; // so that nothing later overwrites slot 125
        QVector<QColor> colors(126, Qt::black);
        colors[5] = Qt::red;
        colors[6] = Qt::green;
        block = customColorsBlock(colors, table);
        QCOMPARE(block.mid(15, 3), bytes({0, 0, 0}));
        QCOMPARE(block.right(3), bytes({0, 0xFF, 0}));
        QVERIFY(!indexTableFromBytes(QByteArray(125, '\0')));
    }

    void catalogueDefaults()
    {
        const QVector<Record> records = Record::loadDefaults(QJsonArray{
            // (no raw strings with "#" here: moc takes them for directives)
            QJsonObject{{"mode", "Static"}, {"color", "#0000FF"}},
            object(R"({"mode": "Wave", "random": "On", "direction": 3, "delay": "0x3"})"),
            QJsonObject{{"customColors", QJsonArray{"#FF0000"}}, {"lightingsEnabled", 0}, {"mode", true}},
        });
        QCOMPARE(records.size(), 3);
        Record expected;
        expected.mode = P::Static;
        expected.color = QColor(0, 0, 255);
        QCOMPARE(records[0], expected);
        QCOMPARE(records[1].random, P::On);
        QCOMPARE(records[1].direction, P::Up);
        QCOMPARE(records[1].delay, 3);
        QCOMPARE(records[1].color, QColor(255, 255, 255));
        QCOMPARE(records[2].customColors, QVector<QColor>{QColor(255, 0, 0)});
        QCOMPARE(records[2].lightingsEnabled, false);
        QCOMPARE(records[2].mode, P::Spectrum); // a mode of another JSON type is skipped

        QVERIFY(!TestSupport::thrownBy([] { Record::loadDefaults(QJsonArray{object(R"({"mode": "Sparkle"})")}); })
                     .isEmpty());
    }

    void storedVersions_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("error");

        Record off;
        off.lightingsEnabled = false;
        off.delay = 3;
        QJsonObject v1 = contentOf(off);
        v1.remove("lightingsEnabled");
        QJsonObject v0 = contentOf(off);
        v0.remove("delay");
        v0.remove("random");
        v0.remove("direction");
        v0.remove("customColors");
        QJsonObject v0Both = v0;
        v0Both.insert("delay", 1);
        v0Both.insert("speed", 4);
        QJsonObject v2Missing = contentOf(off);
        v2Missing.remove("lightingsEnabled");
        QJsonObject badMode = contentOf(off);
        badMode.insert("mode", "Sparkle");

        QTest::newRow("v2") << envelope(contentOf(off), 2) << 3 << false << QString();
        QTest::newRow("v1 is on") << envelope(v1, 1) << 3 << true << QString();
        QTest::newRow("v0 speed wins") << envelope(v0Both, 0) << 4 << true << QString();
        QTest::newRow("v0 without delay and speed") << envelope(v0, 0) << 0 << false << "Integrity check failed!";
        QTest::newRow("v2 without lightingsEnabled") << envelope(v2Missing, 2) << 0 << false
                                                      << "Integrity check failed!";
        QTest::newRow("unknown mode name") << envelope(badMode, 2) << 0 << false << "Integrity check failed!";
        QTest::newRow("v3 is the default") << envelope(QJsonObject{{"whatever", 1}}, 3) << 2 << true << QString();
    }

    void storedVersions()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, delay);
        QFETCH(bool, enabled);
        QFETCH(QString, error);

        if (!error.isEmpty()) {
            QCOMPARE(TestSupport::runtimeErrorOf([&] { read(stored); }), error);
            return;
        }
        const Record record = read(stored);
        QCOMPARE(record.delay, delay);
        QCOMPARE(record.lightingsEnabled, enabled);
    }

    void writtenRecordReadsBack()
    {
        Record record;
        record.mode = P::Orvane;
        record.direction = P::Up;
        record.customColors = {Qt::red, Qt::green};
        const QJsonValue stored = JsonSerialization::writeVersioned(record, true);
        QCOMPARE(stored["content"]["version"].toInt(), 2);
        QCOMPARE(stored["content"]["content"]["mode"].toString(), QString("Orvane"));
        Record back;
        JsonSerialization::readVersioned(stored, back, true);
        QCOMPARE(back, record);

        QJsonObject content = record.writeJsonContent();
        content.insert("direction", "3");
        QCOMPARE(read(envelope(content, 2)).direction, P::Up);

        QJsonObject tampered = stored.toObject();
        tampered.insert("hash", 1);
        QCOMPARE(TestSupport::thrownBy([&] { JsonSerialization::readVersioned(QJsonValue(tampered), back, true); }),
                 TestSupport::kIntegrityCheckFailed);
    }
};

QTEST_GUILESS_MAIN(tst_LightingsRecords)
#include "tst_LightingsRecords.moc"
