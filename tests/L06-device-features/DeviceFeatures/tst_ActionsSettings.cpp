// The stored key actions: what older and damaged files read as, and that what
// is written reads back the same.

#include "L06-device-features/DeviceFeatures/Macros/ActionsSettings.h"

#include "ThrownError.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using JsonSerialization::readVersioned;
using JsonSerialization::writeVersioned;

namespace {

QJsonObject envelope(const QJsonValue& content, const QJsonValue& version = 0)
{
    return QJsonObject{{"content", content}, {"version", version}};
}

// A stored value with the hash of its envelope, as the store writes it.
QJsonValue stored(const QJsonObject& inner)
{
    QJsonObject value{{"content", inner}};
    value["hash"] = JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(inner));
    return value;
}

// A key-sequence event; without a delay when none is given.
QJsonObject storedEvent(const QString& key, const QString& kind, const QJsonValue& delay = QJsonValue::Undefined)
{
    QJsonArray fields{key, kind};
    if (!delay.isUndefined())
        fields.append(delay);
    return envelope(fields);
}

// An action as a file holds it; members are removed by the cases.
QJsonObject storedAction(const QString& title, int keyIndex)
{
    return envelope(QJsonObject{
        {"title", envelope(title)},
        {"type", "Macro"},
        {"boundKey", "Key_A"},
        {"keyIndex", keyIndex},
        {"textData", envelope(QJsonObject{{"assignedText", envelope("hi")}})},
        {"macroData", envelope(QJsonObject{{"keySequence", envelope(QJsonArray{storedEvent("Key_A", "KeyPress", 30)})},
                                           {"macroIndex", 0},
                                           {"deviceMacroIndex", -1}})},
        {"mappedData", envelope(QJsonObject{{"mappedKey", "Key_F4"}})},
        {"mediaData", envelope(QJsonObject{{"mediaKey", "VolumeIncrease"}})},
    });
}

QJsonObject withMember(QJsonObject object, const QString& key, const QJsonValue& value)
{
    QJsonObject content = object["content"].toObject();
    if (value.isUndefined())
        content.remove(key);
    else
        content[key] = value;
    object["content"] = content;
    return object;
}

ActionsSettings_v0_3_11_1 readChipVendor(const QJsonValue& json)
{
    ActionsSettings_v0_3_11_1 settings;
    readVersioned(json, settings, true);
    return settings;
}

QJsonObject versionOne(const QJsonValue& activeLayer, const QJsonArray& actions = {})
{
    return envelope(QJsonObject{{"actionMap", envelope(QJsonArray{QJsonObject{{"key", "WinFn"}, {"value", envelope(actions)}}})},
                                {"macroList", envelope(QJsonArray{})},
                                {"activeLayer", activeLayer},
                                {"inited", true}},
                    1);
}

} // namespace

class tst_ActionsSettings : public QObject
{
    Q_OBJECT

private slots:
    void versionZeroBecomesTheWinDefaultLayerAndIsSavedAsVersionOne()
    {
        const QJsonObject sequence = envelope(QJsonArray{storedEvent("Key_A", "KeyPress", 30)});
        const QJsonObject old = envelope(QJsonObject{{"actionList", envelope(QJsonArray{storedAction("A", 4), storedAction("B", 5)})},
                                                     {"macroList", envelope(QJsonArray{sequence})}},
                                         0);
        const ActionsSettings_v0_3_11_1 settings = readChipVendor(stored(old));
        QCOMPARE(settings.actionMap.keys(), QList<LayersParameters::Layers>{LayersParameters::WinDefault});
        const QList<ActionData> actions = settings.actionMap.value(LayersParameters::WinDefault);
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(1).title, QStringLiteral("B"));
        QCOMPARE(actions.at(0).keyIndex, 4);
        QCOMPARE(actions.at(0).mappedKey(), DeviceKeys::Key::Key_F4);
        QCOMPARE(actions.at(0).mediaKey(), DeviceKeys::MediaKey::VolumeIncrease);
        QCOMPARE(actions.at(0).assignedText(), QStringLiteral("hi"));
        QCOMPARE(settings.macroList.size(), 1);
        QCOMPARE(settings.macroList.at(0), (KeySequence{{30, ActionParameters::KeyPress, DeviceKeys::Key::Key_A}}));
        QCOMPARE(settings.activeLayer, LayersParameters::WinDefault);
        QCOMPARE(settings.inited, false);

        // Saved again: version 1 with all four members, and it reads back equal.
        const QJsonValue saved = writeVersioned(settings, true);
        const QJsonObject content = saved["content"].toObject();
        QCOMPARE(content["version"].toInt(), 1);
        QCOMPARE(content["content"].toObject().keys(),
                 (QStringList{"actionMap", "activeLayer", "inited", "macroList"}));
        QCOMPARE(readChipVendor(saved), settings);

        // Without a list, the layer is still there, empty.
        const ActionsSettings_v0_3_11_1 empty = readChipVendor(stored(envelope(QJsonObject{}, 0)));
        QCOMPARE(empty.actionMap.keys(), QList<LayersParameters::Layers>{LayersParameters::WinDefault});
        QVERIFY(empty.actionMap.value(LayersParameters::WinDefault).isEmpty());
    }

    void versionsAndLayers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("activeLayer");
        QTest::addColumn<int>("layerCount");

        QTest::newRow("named layer") << QJsonValue(versionOne("MacFn")) << false << 3 << 1;
        QTest::newRow("name in lower case") << QJsonValue(versionOne("macfn")) << true << 0 << 0;
        QTest::newRow("number beyond the names") << QJsonValue(versionOne(7)) << true << 0 << 0;
        QTest::newRow("newer version: defaults")
            << QJsonValue(QJsonObject{{"content", versionOne("MacFn")["content"]}, {"version", 2}}) << false << 0 << 0;
        // A version that is no number counts as 0: the list form, which this content lacks.
        QTest::newRow("version as a string") << QJsonValue(QJsonObject{{"content", versionOne("MacFn")["content"]},
                                                                       {"version", "1"}})
                                             << false << 0 << 1;
        QJsonObject noInited = versionOne("MacFn");
        noInited = withMember(noInited, "inited", QJsonValue::Undefined);
        QTest::newRow("version 1 without inited") << QJsonValue(noInited) << true << 0 << 0;
    }

    void versionsAndLayers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, fails);
        ActionsSettings_v0_3_11_1 settings;
        settings.activeLayer = LayersParameters::WinFn; // stays when the load fails
        try {
            readVersioned(stored(value.toObject()), settings, true);
            QVERIFY(!fails);
        } catch (const std::exception& error) {
            QVERIFY2(fails, error.what());
            QCOMPARE(QByteArray(error.what()), QByteArray("Integrity check failed!"));
            QCOMPARE(settings.activeLayer, LayersParameters::WinFn);
            return;
        }
        QTEST(int(settings.activeLayer), "activeLayer");
        QTEST(int(settings.actionMap.size()), "layerCount");
    }

    void actionMembers_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QString>("error"); // as TestSupport::thrownBy names it; empty: reads

        const QJsonObject full = storedAction("Title", 3);
        QTest::newRow("whole") << full << QString();
        QTest::newRow("no type: Map") << withMember(full, "type", QJsonValue::Undefined) << QString();
        QTest::newRow("bare title: empty") << withMember(full, "title", "Title") << QString();
        QTest::newRow("no text, mapped or media part")
            << withMember(withMember(withMember(full, "textData", QJsonValue::Undefined), "mappedData", QJsonValue::Undefined),
                          "mediaData", QJsonValue::Undefined)
            << QString();
        QTest::newRow("no key index") << withMember(full, "keyIndex", QJsonValue::Undefined) << TestSupport::kIntegrityCheckFailed;
        QTest::newRow("key index beyond 32 bits") << withMember(full, "keyIndex", 5e9) << TestSupport::kOutOfRange;
        QTest::newRow("no macro part") << withMember(full, "macroData", QJsonValue::Undefined) << TestSupport::kIntegrityCheckFailed;
        QTest::newRow("unknown key name") << withMember(full, "boundKey", "Key_Nope") << TestSupport::kIntegrityCheckFailed;
        QJsonObject shortEvent = full;
        shortEvent = withMember(shortEvent, "macroData",
                                envelope(QJsonObject{{"keySequence", envelope(QJsonArray{storedEvent("Key_A", "KeyPress")})},
                                                     {"macroIndex", 0},
                                                     {"deviceMacroIndex", -1}}));
        QTest::newRow("event without delay") << shortEvent << TestSupport::kIntegrityCheckFailed;
    }

    void actionMembers()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QString, error);
        const QJsonObject list = envelope(QJsonObject{{"actionList", envelope(QJsonArray{action})}}, 0);
        ActionsSettings_v0_3_11_1 settings;
        QCOMPARE(TestSupport::thrownBy([&] { readVersioned(stored(list), settings, true); }), error);
        if (!error.isEmpty())
            return;
        const ActionData read = settings.actionMap.value(LayersParameters::WinDefault).value(0);
        const QJsonObject content = action["content"].toObject();
        QCOMPARE(read.type, content.contains("type") ? ActionParameters::Macro : ActionParameters::Map);
        QCOMPARE(read.title, content["title"].isObject() ? QStringLiteral("Title") : QString());
        QCOMPARE(read.mappedKey(), content.contains("mappedData") ? DeviceKeys::Key::Key_F4 : DeviceKeys::Key::Key_Unknown);
        QCOMPARE(read.mediaKey(),
                 content.contains("mediaData") ? DeviceKeys::MediaKey::VolumeIncrease : DeviceKeys::MediaKey::MediaPlayer);
        QCOMPARE(read.keySequence(), (KeySequence{{30, ActionParameters::KeyPress, DeviceKeys::Key::Key_A}}));
    }

    // A stored text (an imported profile's, say) keeps at most what the editor lets the user type.
    void textIsHeldToTheEditorsLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        const QString full(ActionData::kMaxTextLength, QLatin1Char('x'));
        QTest::newRow("at the limit") << full << full;
        QTest::newRow("one over") << full + "y" << full;
        QTest::newRow("far over") << full + QString(5000, QLatin1Char('z')) << full;
        // A character outside the basic plane that would straddle the limit goes whole.
        const QString straddling = full.left(ActionData::kMaxTextLength - 1) + QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("pair across the limit") << straddling << full.left(ActionData::kMaxTextLength - 1);
    }

    void textIsHeldToTheEditorsLimit()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QJsonObject action =
            withMember(storedAction("Long", 3), "textData", envelope(QJsonObject{{"assignedText", envelope(text)}}));
        Log::LogCapture capture;
        const ActionsSettings_v0_3_11_1 settings =
            readChipVendor(stored(envelope(QJsonObject{{"actionList", envelope(QJsonArray{action})}}, 0)));
        QCOMPARE(settings.actionMap.value(LayersParameters::WinDefault).value(0).assignedText(), kept);
        QCOMPARE(capture.contains(Log::Severity::Warning, "only the first 1000 are kept"), text != kept);
    }

    void arrayFormConvertsEachElementByItsVersion()
    {
        ActionsSettings_v0_3_11_1 layered;
        layered.actionMap[LayersParameters::MacFn] = {};
        layered.activeLayer = LayersParameters::MacFn;
        layered.inited = true;
        const QJsonValue one = JsonSerialization::write(layered);
        const QJsonObject old = envelope(QJsonObject{{"actionList", envelope(QJsonArray{storedAction("A", 1)})}}, 0);
        const QJsonObject array = envelope(QJsonArray{one, old, one});

        QVector<ActionsSettings_v0_3_11_1> profiles;
        readVersioned(stored(array), profiles, true);
        QCOMPARE(profiles.size(), 3);
        QCOMPARE(profiles.at(0), layered);
        QCOMPARE(profiles.at(2), layered);
        QCOMPARE(profiles.at(1).actionMap.value(LayersParameters::WinDefault).size(), 1);
        QCOMPARE(profiles.at(1).inited, false);
    }

    void hashMismatchKeepsThePreviousRecord()
    {
        ActionsSettings_v0_3_11_1 settings;
        settings.inited = true;
        QJsonObject value = writeVersioned(settings, true).toObject();
        value["hash"] = value["hash"].toDouble() + 1;
        ActionsSettings_v0_3_11_1 kept;
        kept.activeLayer = LayersParameters::MacDefault;
        QCOMPARE(TestSupport::thrownBy([&] { readVersioned(value, kept, true); }), TestSupport::kIntegrityCheckFailed);
        QCOMPARE(kept.activeLayer, LayersParameters::MacDefault);
    }

    void gamingBrandRecordIgnoresItsVersion()
    {
        ActionsSettings settings;
        ActionData action;
        action.title = QStringLiteral("T");
        action.keyIndex = 2;
        settings.actionList = {action};
        settings.macroList = {KeySequence{{5, ActionParameters::KeyRelease, DeviceKeys::Key::Key_B}}};
        QJsonObject inner = writeVersioned(settings, false).toObject();
        QCOMPARE(inner["version"].toInt(), 0);
        inner["version"] = 5;
        ActionsSettings read;
        readVersioned(stored(inner), read, true);
        QCOMPARE(read, settings);
    }
};

QTEST_GUILESS_MAIN(tst_ActionsSettings)
#include "tst_ActionsSettings.moc"
