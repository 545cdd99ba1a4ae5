#include "common/JsonSerialization.h"

#include "support/ThrownError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using TestSupport::kIntegrityCheckFailed;
using TestSupport::kOutOfRange;
using TestSupport::thrownBy;

class EnumHolder : public QObject
{
    Q_OBJECT
public:
    enum class Mode { First = 1, Second = 7 };
    Q_ENUM(Mode)
    enum class Small : quint8 { Low = 0, High = 200 };
    Q_ENUM(Small)
    // A plain enumeration with no negative value: its underlying type is unsigned.
    enum Plain { PlainFirst = 0, PlainSecond = 4 };
    Q_ENUM(Plain)
};

namespace {

// Each reader as one callable, so one table covers all four widths.
qint64 readWith(const QString& reader, const QJsonValue& json)
{
    if (reader == QLatin1String("Int64"))
        return JsonSerialization::readInt64(json);
    if (reader == QLatin1String("Int32"))
        return JsonSerialization::readInt32(json);
    if (reader == QLatin1String("UInt32"))
        return JsonSerialization::readUInt32(json);
    return JsonSerialization::readUInt16(json);
}

} // namespace

class tst_JsonSerialization : public QObject
{
    Q_OBJECT

private slots:
    void integerReaders_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("error");

        const auto ok = [](const char* name, const char* reader, const QJsonValue& json, qint64 expected) {
            QTest::newRow(name) << QString::fromLatin1(reader) << json << expected << QString();
        };
        const auto fails = [](const char* name, const char* reader, const QJsonValue& json, const QString& error) {
            QTest::newRow(name) << QString::fromLatin1(reader) << json << qint64(0) << error;
        };

        // The number rule: integral within a relative tolerance of 1e-12.
        ok("whole number", "Int64", 42, 42);
        ok("negative number", "Int64", -7, -7);
        ok("negative zero", "Int64", -0.0, 0);
        ok("within tolerance", "Int64", 1e13 + 0.001, 10000000000000);
        ok("largest exact double", "Int64", 9007199254740992.0, 9007199254740992);
        ok("lowest int64 as number", "Int64", -9223372036854775808.0, std::numeric_limits<qint64>::min());
        fails("one and a half", "Int64", 1.5, kIntegrityCheckFailed);
        fails("just beyond tolerance", "Int64", 1.000001, kIntegrityCheckFailed);
        fails("tiny fraction", "Int64", 1e-300, kIntegrityCheckFailed);
        fails("beyond int64", "Int64", 1e19, kOutOfRange);
        fails("far beyond int64", "Int64", -1e300, kOutOfRange);

        // The string rule: "0x"/"-0x" is hexadecimal, anything else decimal.
        ok("hex text", "Int64", QStringLiteral("0x10"), 16);
        ok("negative hex text", "Int64", QStringLiteral("-0x10"), -16);
        ok("hex text upper digits", "Int64", QStringLiteral("0xFF"), 255);
        ok("decimal text", "Int64", QStringLiteral("-123"), -123);
        ok("int64 max text", "Int64", QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max());
        fails("upper-case prefix", "Int64", QStringLiteral("0X10"), kIntegrityCheckFailed);
        fails("hex digits without prefix", "Int64", QStringLiteral("FF"), kIntegrityCheckFailed);
        fails("trailing letters", "Int64", QStringLiteral("12abc"), kIntegrityCheckFailed);
        fails("fraction text", "Int64", QStringLiteral("1.5"), kIntegrityCheckFailed);
        fails("empty text", "Int64", QStringLiteral(""), kIntegrityCheckFailed);
        fails("prefix alone", "Int64", QStringLiteral("0x"), kIntegrityCheckFailed);
        fails("text beyond int64", "Int64", QStringLiteral("9223372036854775808"), kIntegrityCheckFailed);

        // Other JSON types.
        fails("true", "Int64", true, kIntegrityCheckFailed);
        fails("null", "Int64", QJsonValue(), kIntegrityCheckFailed);
        fails("missing key", "Int64", QJsonValue(QJsonValue::Undefined), kIntegrityCheckFailed);
        fails("object", "Int64", QJsonObject{{"a", 1}}, kIntegrityCheckFailed);
        fails("array", "Int64", QJsonArray{1}, kIntegrityCheckFailed);
        fails("object for unsigned", "UInt16", QJsonObject(), kIntegrityCheckFailed);

        // Bounds of the narrower readers.
        ok("int32 max", "Int32", 2147483647, 2147483647);
        ok("int32 min", "Int32", -2147483648.0, -2147483648LL);
        fails("int32 max + 1", "Int32", 2147483648.0, kOutOfRange);
        fails("int32 min - 1", "Int32", -2147483649.0, kOutOfRange);
        fails("int32 hex beyond", "Int32", QStringLiteral("0x80000000"), kOutOfRange);
        fails("int32 fraction", "Int32", 2.5, kIntegrityCheckFailed);

        ok("uint32 max", "UInt32", 4294967295.0, 4294967295LL);
        ok("uint32 hex max", "UInt32", QStringLiteral("0xFFFFFFFF"), 4294967295LL);
        ok("uint32 negative zero", "UInt32", -0.0, 0);
        fails("uint32 max + 1", "UInt32", 4294967296.0, kOutOfRange);
        fails("uint32 max + 1 text", "UInt32", QStringLiteral("4294967296"), kOutOfRange);
        fails("uint32 far beyond", "UInt32", 1e20, kOutOfRange);
        fails("uint32 minus one", "UInt32", -1, kIntegrityCheckFailed);
        fails("uint32 negative hex text", "UInt32", QStringLiteral("-0x10"), kIntegrityCheckFailed);
        fails("uint32 minus zero text", "UInt32", QStringLiteral("-0"), kIntegrityCheckFailed);
        fails("uint32 fraction", "UInt32", 1.5, kIntegrityCheckFailed);

        ok("uint16 max", "UInt16", 65535, 65535);
        ok("uint16 hex text", "UInt16", QStringLiteral("0xffff"), 65535);
        fails("uint16 max + 1", "UInt16", 65536, kOutOfRange);
        fails("uint16 hex beyond", "UInt16", QStringLiteral("0x10000"), kOutOfRange);
        fails("uint16 negative", "UInt16", -1, kIntegrityCheckFailed);
    }

    void integerReaders()
    {
        QFETCH(QString, reader);
        QFETCH(QJsonValue, json);
        QFETCH(qint64, expected);
        QFETCH(QString, error);

        qint64 value = -12345; // a caller's variable: only assigned from a completed read
        QCOMPARE(thrownBy([&] { value = readWith(reader, json); }), error);
        QCOMPARE(value, error.isEmpty() ? expected : qint64(-12345));
    }

    void integerWriters()
    {
        using namespace JsonSerialization;
        QCOMPARE(writeInt64(2147483647), QJsonValue(2147483647));
        QCOMPARE(writeInt64(-2147483648LL), QJsonValue(-2147483648.0));
        QCOMPARE(writeInt64(2147483648LL), QJsonValue(QStringLiteral("2147483648")));
        QCOMPARE(writeInt64(-2147483649LL), QJsonValue(QStringLiteral("-2147483649")));
        QCOMPARE(writeInt64(std::numeric_limits<qint64>::min()), QJsonValue(QStringLiteral("-9223372036854775808")));
        QCOMPARE(writeUInt32(2147483647u), QJsonValue(2147483647));
        QCOMPARE(writeUInt32(2147483648u), QJsonValue(QStringLiteral("2147483648")));
        QCOMPARE(writeUInt32(4294967295u), QJsonValue(QStringLiteral("4294967295")));
        QCOMPARE(writeUInt16(65535), QJsonValue(65535));

        for (const qint64 v : {qint64(0), qint64(-1), qint64(1) << 40, std::numeric_limits<qint64>::min(),
                               std::numeric_limits<qint64>::max()})
            QCOMPARE(readInt64(writeInt64(v)), v);
        for (const quint32 v : {0u, 2147483648u, 4294967295u})
            QCOMPARE(readUInt32(writeUInt32(v)), v);
    }

    void readEnum_data()
    {
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("error");

        QTest::newRow("name") << QJsonValue(QStringLiteral("Second")) << 7 << QString();
        QTest::newRow("number") << QJsonValue(7) << 7 << QString();
        QTest::newRow("number without an enumerator") << QJsonValue(42) << 0 << kIntegrityCheckFailed;
        QTest::newRow("number text without an enumerator") << QJsonValue(QStringLiteral("3")) << 0 << kIntegrityCheckFailed;
        QTest::newRow("number text") << QJsonValue(QStringLiteral("7")) << 7 << QString();
        QTest::newRow("hex text") << QJsonValue(QStringLiteral("0x7")) << 7 << QString();
        QTest::newRow("unknown name") << QJsonValue(QStringLiteral("Third")) << 0 << kIntegrityCheckFailed;
        QTest::newRow("name in the wrong case") << QJsonValue(QStringLiteral("second")) << 0 << kIntegrityCheckFailed;
        QTest::newRow("fraction") << QJsonValue(1.5) << 0 << kIntegrityCheckFailed;
        QTest::newRow("beyond int") << QJsonValue(3e9) << 0 << kOutOfRange;
        QTest::newRow("null") << QJsonValue() << 0 << kIntegrityCheckFailed;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0 << kIntegrityCheckFailed;
        QTest::newRow("boolean") << QJsonValue(true) << 0 << kIntegrityCheckFailed;
        QTest::newRow("object") << QJsonValue(QJsonObject()) << 0 << kIntegrityCheckFailed;
    }

    void readEnum()
    {
        QFETCH(QJsonValue, json);
        QFETCH(int, expected);
        QFETCH(QString, error);

        auto mode = EnumHolder::Mode::First;
        QCOMPARE(thrownBy([&] { mode = JsonSerialization::readEnum<EnumHolder::Mode>(json); }), error);
        QCOMPARE(static_cast<int>(mode), error.isEmpty() ? expected : 1);
    }

    void readEnumKeepsTheBoundsOfItsType()
    {
        using Small = EnumHolder::Small;
        QCOMPARE(JsonSerialization::readEnum<Small>(QJsonValue(200)), Small::High);
        QCOMPARE(thrownBy([] { JsonSerialization::readEnum<Small>(QJsonValue(255)); }), kIntegrityCheckFailed);
        QCOMPARE(thrownBy([] { JsonSerialization::readEnum<Small>(QJsonValue(256)); }), kOutOfRange);
        QCOMPARE(thrownBy([] { JsonSerialization::readEnum<Small>(QJsonValue(-1)); }), kOutOfRange);
    }

    void writeEnum()
    {
        using Mode = EnumHolder::Mode;
        QCOMPARE(JsonSerialization::writeEnum(Mode::Second), QJsonValue(QStringLiteral("Second")));
        QCOMPARE(JsonSerialization::writeEnum(static_cast<Mode>(42)), QJsonValue(42));
        QCOMPARE(JsonSerialization::writeEnum(EnumHolder::Small::High), QJsonValue(QStringLiteral("High")));
        QCOMPARE(JsonSerialization::writeEnum(EnumHolder::PlainSecond), QJsonValue(QStringLiteral("PlainSecond")));
        QCOMPARE(JsonSerialization::writeEnum(static_cast<EnumHolder::Plain>(9)), QJsonValue(9));
        for (const Mode m : {Mode::First, Mode::Second})
            QCOMPARE(JsonSerialization::readEnum<Mode>(JsonSerialization::writeEnum(m)), m);
    }
};

QTEST_GUILESS_MAIN(tst_JsonSerialization)
#include "tst_JsonSerialization.moc"
