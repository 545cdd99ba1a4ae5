#include "common/JsonSerializationVersioned.h"

#include "support/ThrownError.h"

#include <QJsonDocument>
#include <QTest>

using TestSupport::kIntegrityCheckFailed;
using TestSupport::kOutOfRange;
using TestSupport::thrownBy;

namespace JS = JsonSerialization;

class Kinds : public QObject
{
    Q_OBJECT
public:
    enum class Mode { First = 1, Second = 7 };
    Q_ENUM(Mode)
};
using Mode = Kinds::Mode;

namespace {

// A record of one layout: two texts.
struct Picture
{
    QString data;
    QString id;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const
    {
        QJsonObject content;
        JS::writeField(content, QStringLiteral("data"), data);
        JS::writeField(content, QStringLiteral("id"), id);
        return content;
    }
    static Picture readJsonContent(const QJsonValue& content, quint8)
    {
        const QJsonObject object = content.toObject();
        return {JS::readField<QString>(object, QStringLiteral("data")), JS::readField<QString>(object, QStringLiteral("id"))};
    }
    bool operator==(const Picture& other) const { return data == other.data && id == other.id; }
};

// A record of two layouts holding every kind. Version 0 had "enabled" and
// "level" only; versions above 1 are unknown and read as the defaults.
struct Sample
{
    bool enabled = false;
    qint32 level = 0;
    quint32 uid = 0;
    quint16 small = 0;
    qint64 big = 0;
    Mode mode = Mode::First;
    QString title;
    QColor color;
    QList<Picture> pictures;
    QMap<Mode, QVector<int>> byMode;

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const
    {
        QJsonObject c;
        JS::writeField(c, QStringLiteral("enabled"), enabled);
        JS::writeField(c, QStringLiteral("level"), level);
        JS::writeField(c, QStringLiteral("uid"), uid);
        JS::writeField(c, QStringLiteral("small"), small);
        JS::writeField(c, QStringLiteral("big"), big);
        JS::writeField(c, QStringLiteral("mode"), mode);
        JS::writeField(c, QStringLiteral("title"), title);
        JS::writeField(c, QStringLiteral("color"), color);
        JS::writeField(c, QStringLiteral("pictures"), pictures);
        JS::writeField(c, QStringLiteral("byMode"), byMode);
        return c;
    }
    static Sample readJsonContent(const QJsonValue& content, quint8 version)
    {
        const QJsonObject c = content.toObject();
        Sample s;
        if (version > 1)
            return s;
        s.enabled = JS::readField<bool>(c, QStringLiteral("enabled"));
        s.level = JS::readField<qint32>(c, QStringLiteral("level"));
        if (version == 0)
            return s;
        s.uid = JS::readField<quint32>(c, QStringLiteral("uid"));
        s.small = JS::readField<quint16>(c, QStringLiteral("small"));
        s.big = JS::readField<qint64>(c, QStringLiteral("big"));
        s.mode = JS::readField<Mode>(c, QStringLiteral("mode"));
        s.title = JS::readField<QString>(c, QStringLiteral("title"));
        s.color = JS::readField<QColor>(c, QStringLiteral("color"));
        s.pictures = JS::readField<QList<Picture>>(c, QStringLiteral("pictures"));
        s.byMode = JS::readField<QMap<Mode, QVector<int>>>(c, QStringLiteral("byMode"));
        return s;
    }
    bool operator==(const Sample& o) const
    {
        return enabled == o.enabled && level == o.level && uid == o.uid && small == o.small && big == o.big
            && mode == o.mode && title == o.title && color == o.color && pictures == o.pictures && byMode == o.byMode;
    }
};

Sample filledSample()
{
    Sample s;
    s.enabled = true;
    s.level = -42;
    s.uid = 4294967295u;
    s.small = 65535;
    s.big = qint64(1) << 40;
    s.mode = Mode::Second;
    s.title = QStringLiteral("Zelmar \u00e9t\u00e9");
    s.color = QColor::fromRgb(10, 20, 30, 40);
    s.pictures = {{QStringLiteral("data:a"), QStringLiteral("{1}")}, {QStringLiteral("data:b"), QStringLiteral("{2}")}};
    s.byMode = {{Mode::Second, {3, 4}}, {Mode::First, {1}}};
    return s;
}

QJsonValue parse(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QByteArray compact(const QJsonValue& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

} // namespace

class tst_JsonSerializationVersioned : public QObject
{
    Q_OBJECT

private slots:
    void hashedRecordRoundTripsThroughText()
    {
        const Sample sample = filledSample();
        const QJsonValue stored = JS::writeVersioned(sample, true);
        // A file re-indented by hand still passes the check.
        const QJsonValue reread = parse(QJsonDocument(stored.toObject()).toJson(QJsonDocument::Indented));

        Sample out;
        JS::readVersioned(reread, out, true);
        QCOMPARE(out, sample);
        QVERIFY(stored[QLatin1String("content")][QLatin1String("content")][QLatin1String("uid")].isString());
    }

    void memberOrderAndNumberSpellingDoNotChangeTheHash()
    {
        const QJsonValue stored = JS::writeVersioned(QStringLiteral("x"), true);
        const QByteArray hash =
            QJsonDocument(QJsonArray{stored[QLatin1String("hash")]}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        const QByteArray reordered = "{\"content\": {\"version\": 0.0, \"content\": \"x\"}, \"hash\": " + hash + "}";
        QString out;
        JS::readVersioned(parse(reordered), out, true);
        QCOMPARE(out, QStringLiteral("x"));
    }

    // Stored files depend on these values; a change here makes every stored value unreadable.
    void goldenStoredForms()
    {
        QCOMPARE(compact(JS::writeVersioned(QStringLiteral("ZEL"), true)),
                 QByteArray("{\"content\":{\"content\":\"ZEL\",\"version\":0},\"hash\":354614589}"));
        QCOMPARE(compact(JS::writeVersioned(QStringLiteral("Zelmar"), true)),
                 QByteArray("{\"content\":{\"content\":\"Zelmar\",\"version\":0},\"hash\":\"3944605910\"}"));
        QCOMPARE(compact(JS::writeVersioned(QList<Picture>{{QStringLiteral("data:a"), QStringLiteral("{1}")}}, true)),
                 QByteArray("{\"content\":{\"content\":[{\"content\":{\"data\":{\"content\":\"data:a\",\"version\":0},"
                            "\"id\":{\"content\":\"{1}\",\"version\":0}},\"version\":0}],\"version\":0},"
                            "\"hash\":\"3417432938\"}"));
        QCOMPARE(JS::envelopeHash(JS::writeVersioned(QJsonObject(), false)), 480983169u);
        QCOMPARE(JS::envelopeHash(JS::writeVersioned(filledSample(), false)), 2375627560u);
    }

    void hashAtOrAbove2To31IsAcceptedInEveryForm_data()
    {
        QTest::addColumn<QJsonValue>("hash");
        // "Zelmar" hashes to 3944605910 (see the golden forms).
        QTest::newRow("decimal text") << QJsonValue(QStringLiteral("3944605910"));
        QTest::newRow("number") << QJsonValue(3944605910.0);
        QTest::newRow("hex text") << QJsonValue(QStringLiteral("0xeb1de8d6"));
    }

    void hashAtOrAbove2To31IsAcceptedInEveryForm()
    {
        QFETCH(QJsonValue, hash);
        QJsonObject stored = JS::writeVersioned(QStringLiteral("Zelmar"), true).toObject();
        QCOMPARE(stored.value("hash"), QJsonValue(QStringLiteral("3944605910")));
        stored.insert("hash", hash);
        QString out;
        JS::readVersioned(stored, out, true);
        QCOMPARE(out, QStringLiteral("Zelmar"));
    }

    void damagedHashedValuesAreRefused_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("error");

        QJsonObject good = JS::writeVersioned(filledSample(), true).toObject();
        const QJsonObject envelope = good.value("content").toObject();

        QByteArray text = compact(good);
        text.replace("Zelmar", "Zelmaz");
        QTest::newRow("one character changed") << parse(text) << kIntegrityCheckFailed;
        QTest::newRow("bare envelope") << QJsonValue(envelope) << kIntegrityCheckFailed;
        QTest::newRow("not an object") << QJsonValue(QJsonArray{1}) << kIntegrityCheckFailed;
        QTest::newRow("hash not a number") << QJsonValue(QJsonObject{{"hash", true}, {"content", envelope}})
                                           << kIntegrityCheckFailed;
        QTest::newRow("hash not integral") << QJsonValue(QJsonObject{{"hash", 1.5}, {"content", envelope}})
                                           << kIntegrityCheckFailed;
        QTest::newRow("hash text not a number") << QJsonValue(QJsonObject{{"hash", "12z"}, {"content", envelope}})
                                                << kIntegrityCheckFailed;
        QTest::newRow("hash beyond 32 bits") << QJsonValue(QJsonObject{{"hash", 4294967296.0}, {"content", envelope}})
                                             << kOutOfRange;
        // qHash of an absent value is the seed, 0: without the envelope check this read as defaults.
        QTest::newRow("hash of nothing") << QJsonValue(QJsonObject{{"hash", 0}}) << kIntegrityCheckFailed;
    }

    void damagedHashedValuesAreRefused()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, error);
        Sample out;
        out.title = QStringLiteral("untouched");
        QCOMPARE(thrownBy([&] { JS::readVersioned(stored, out, true); }), error);
        QCOMPARE(out.title, QStringLiteral("untouched"));
    }

    void bareEnvelopeReadsWithoutTheHashOption()
    {
        Sample out;
        JS::readVersioned(JS::writeVersioned(filledSample(), false), out, false);
        QCOMPARE(out, filledSample());
    }

    void recordVersions_data()
    {
        QTest::addColumn<QJsonValue>("version");
        QTest::addColumn<bool>("readsOldLayout");
        QTest::addColumn<bool>("readsDefaults");

        QTest::newRow("current") << QJsonValue(1) << false << false;
        QTest::newRow("low 8 bits of 257") << QJsonValue(257) << false << false;
        QTest::newRow("older layout") << QJsonValue(0) << true << false;
        QTest::newRow("missing is 0") << QJsonValue(QJsonValue::Undefined) << true << false;
        QTest::newRow("text is 0") << QJsonValue(QStringLiteral("1")) << true << false;
        QTest::newRow("fraction is 0") << QJsonValue(1.5) << true << false;
        QTest::newRow("newer than known") << QJsonValue(2) << false << true;
    }

    void recordVersions()
    {
        QFETCH(QJsonValue, version);
        QFETCH(bool, readsOldLayout);
        QFETCH(bool, readsDefaults);

        QJsonObject envelope = JS::writeVersioned(filledSample(), false).toObject();
        envelope.insert("version", version);
        Sample out;
        out.title = QStringLiteral("before");
        JS::readVersioned(envelope, out, false);

        Sample expected = filledSample();
        if (readsDefaults) {
            expected = Sample();
        } else if (readsOldLayout) {
            expected = Sample();
            expected.enabled = true;
            expected.level = -42;
        }
        QCOMPARE(out, expected);
    }

    void fieldKinds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("json");
        QTest::addColumn<QString>("error");

        QTest::newRow("bool 1") << "enabled" << QJsonValue(1) << QString();
        QTest::newRow("bool 0") << "enabled" << QJsonValue(0) << QString();
        QTest::newRow("bool 2") << "enabled" << QJsonValue(2) << kIntegrityCheckFailed;
        QTest::newRow("bool missing") << "enabled" << QJsonValue(QJsonValue::Undefined) << kIntegrityCheckFailed;
        QTest::newRow("int 1.5") << "level" << QJsonValue(1.5) << kIntegrityCheckFailed;
        QTest::newRow("int hex") << "level" << QJsonValue("0x10") << QString();
        QTest::newRow("int negative hex") << "level" << QJsonValue("-0x10") << QString();
        QTest::newRow("uint32 2^32") << "uid" << QJsonValue(4294967296.0) << kOutOfRange;
        QTest::newRow("uint32 negative hex") << "uid" << QJsonValue("-0x10") << kIntegrityCheckFailed;
        QTest::newRow("uint16 beyond") << "small" << QJsonValue(65536) << kOutOfRange;
        QTest::newRow("enum by name") << "mode" << QJsonValue("Second") << QString();
        QTest::newRow("enum value not declared") << "mode" << QJsonValue(42) << kIntegrityCheckFailed;
        QTest::newRow("enum null") << "mode" << QJsonValue() << kIntegrityCheckFailed;
        QTest::newRow("list given an object") << "pictures" << QJsonValue(QJsonObject{{"content", QJsonObject()}})
                                              << QString();
        QTest::newRow("text given a number") << "title" << QJsonValue(QJsonObject{{"content", 5}}) << QString();
        QTest::newRow("colour given a text") << "color" << QJsonValue(QJsonObject{{"content", "red"}})
                                             << kIntegrityCheckFailed;
    }

    void fieldKinds()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, json);
        QFETCH(QString, error);

        QJsonObject envelope = JS::writeVersioned(filledSample(), false).toObject();
        QJsonObject content = envelope.value("content").toObject();
        content.insert(field, json);
        envelope.insert("content", content);

        Sample out;
        QCOMPARE(thrownBy([&] { JS::readVersioned(envelope, out, false); }), error);
        if (!error.isEmpty())
            return;
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (row == "bool 1")
            QCOMPARE(out.enabled, true);
        if (row == "bool 0")
            QCOMPARE(out.enabled, false);
        if (row == "int hex")
            QCOMPARE(out.level, 16);
        if (row == "int negative hex")
            QCOMPARE(out.level, -16);
        if (row == "enum by name")
            QCOMPARE(out.mode, Mode::Second);
        if (row == "list given an object")
            QVERIFY(out.pictures.isEmpty());
        if (row == "text given a number")
            QVERIFY(out.title.isEmpty());
    }

    void mapIsWrittenInKeyOrderAndReadLaterKeyWins()
    {
        const QMap<Mode, QVector<int>> map{{Mode::Second, {2}}, {Mode::First, {1}}};
        const QJsonArray content = JS::writeVersioned(map, false)[QLatin1String("content")].toArray();
        QCOMPARE(content.size(), 2);
        QCOMPARE(content.at(0)[QLatin1String("key")], QJsonValue("First"));
        QCOMPARE(content.at(1)[QLatin1String("key")], QJsonValue("Second"));

        QJsonArray twice = content;
        twice.append(QJsonObject{{"key", "First"}, {"value", JS::write(QVector<int>{9})}});
        QMap<Mode, QVector<int>> out;
        JS::readVersioned(QJsonObject{{"content", twice}, {"version", 0}}, out, false);
        QCOMPARE(out.value(Mode::First), QVector<int>{9});
        QCOMPARE(out.value(Mode::Second), QVector<int>{2});
    }

    void plainJsonKinds()
    {
        const QJsonObject object{{"a", 1}, {"b", QJsonArray{true}}};
        QJsonObject outObject;
        JS::readVersioned(JS::writeVersioned(object, true), outObject, true);
        QCOMPARE(outObject, object);

        QJsonValue outValue;
        JS::readVersioned(JS::writeVersioned(QJsonValue(QJsonValue::Null), true), outValue, true);
        QVERIFY(outValue.isNull());

        // An object envelope holding something else reads as an empty object.
        JS::readVersioned(QJsonObject{{"content", 3}, {"version", 0}}, outObject, false);
        QVERIFY(outObject.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_JsonSerializationVersioned)
#include "tst_JsonSerializationVersioned.moc"
