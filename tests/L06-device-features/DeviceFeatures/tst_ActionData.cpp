// The action values: when an action is ready for a device, what equality
// ignores, the log form, and the round trip through a real QML engine that the
// action screens rely on (an action read by value, changed and written back; a
// macro passed through untouched; a feature's key and layer lists seen as
// numbers).

#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"
#include "L06-device-features/Registration/FeatureQmlTypes.h"
#include "features/FakeDevice.h"
#include "features/TestActionConfiguration.h"
#include "typing/FakeTypingPort.h"
#include "kits/log/LogPipeline.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

using DeviceKeys::Key;
using DeviceKeys::MediaKey;

namespace {

ActionData bound(ActionParameters::Type type, int keyIndex = 7)
{
    ActionData action;
    action.type = type;
    action.boundKey = Key::Key_Q;
    action.keyIndex = keyIndex;
    return action;
}

const KeySequence kSequence{{25, ActionParameters::KeyPress, Key::Key_A}, {0, ActionParameters::KeyRelease, Key::Key_A}};

} // namespace

// What the action screens hold of an action and of a macro.
class ActionHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ActionData action MEMBER action)
    Q_PROPERTY(KeySequence sequence READ sequence WRITE setSequence)

public:
    KeySequence sequence() const { return m_sequence; }
    void setSequence(const KeySequence& sequence)
    {
        m_sequence = sequence;
        ++sequenceWrites;
    }

    ActionData action;
    int sequenceWrites = 0;

private:
    KeySequence m_sequence;
};

class tst_ActionData : public QObject
{
    Q_OBJECT

private slots:
    void completed_data()
    {
        QTest::addColumn<ActionData>("action");
        QTest::addColumn<bool>("completed");
        ActionData fresh;
        QTest::newRow("default") << fresh << false;
        ActionData media = bound(ActionParameters::Media);
        QTest::newRow("media left at its first function") << media << true;
        media.keyIndex = -1;
        QTest::newRow("media without a key index") << media << false;
        ActionData unbound = bound(ActionParameters::Media);
        unbound.boundKey = Key::Key_Unknown;
        QTest::newRow("media without a bound key") << unbound << false;
        ActionData map = bound(ActionParameters::Map);
        QTest::newRow("map without a key") << map << false;
        map.setMappedKey(Key::MouseBackButton);
        QTest::newRow("map to a button") << map << true;
        ActionData macro = bound(ActionParameters::Macro);
        QTest::newRow("empty macro") << macro << false;
        macro.setKeySequence({kSequence.first()});
        QTest::newRow("one macro event") << macro << true;
        ActionData text = bound(ActionParameters::Text);
        QTest::newRow("empty text") << text << false;
        text.setAssignedText(QStringLiteral("x"));
        QTest::newRow("text") << text << true;
        text.keyIndex = -1;
        QTest::newRow("text without a key index") << text << false;
    }
    void completed()
    {
        QFETCH(ActionData, action);
        QFETCH(bool, completed);
        QCOMPARE(action.isCompleted(), completed);
    }

    void equalityIgnoresWhereTheMacroIsKept()
    {
        ActionData a = bound(ActionParameters::Macro);
        a.setKeySequence(kSequence);
        ActionData b = a;
        b.setDeviceMacroIndex(3);
        b.setMacroIndex(1);
        b.macroChanged = true;
        QVERIFY(a == b);

        KeySequence reversed = kSequence;
        std::reverse(reversed.begin(), reversed.end());
        b.setKeySequence(reversed);
        QVERIFY(a != b);

        // Every content field counts, whatever the type.
        ActionData c = a;
        c.setMediaKey(MediaKey::Mute);
        QVERIFY(a != c);
        c = a;
        c.keyIndex = 8;
        QVERIFY(a != c);
    }

    void logForm()
    {
        ActionData action = bound(ActionParameters::Text);
        action.title = QStringLiteral("Greeting");
        action.setAssignedText(QStringLiteral("Hello"));
        action.setMappedKey(Key::Key_B);
        action.setMediaKey(MediaKey::Disabled);
        action.setKeySequence(kSequence);
        const QString tail = QStringLiteral(
            ", MappedKey = Key_B, MediaKey = Disabled, KeySequence = {Container; Size: 2; Data = "
            "KeyEvent(Key = Key_A, KeyEvent = KeyPress, Delay = 25), KeyEvent(Key = Key_A, KeyEvent = KeyRelease, "
            "Delay = 0)})");

        {
            Log::LogCapture log(Log::Severity::Verbose);
            LOG_INFO_TO(Log::ModuleLogger("test")) << action;
            const std::vector<Log::Entry> entries = log.entries();
            QCOMPARE(entries.back().message, QStringLiteral("ActionData(Title = \"Greeting\", Type = Text, BoundKey = "
                                                            "Key_Q, AssignedText = \"Hello\"")
                                                 + tail);
            // The printer reads four fields through their accessors, each of which leaves an empty record.
            QStringList accessors;
            for (const Log::Entry& entry : entries) {
                if (entry.module == QLatin1String("ActionData") && entry.message.isEmpty()
                    && entry.severity == Log::Severity::Debug)
                    accessors << entry.function;
            }
            QCOMPARE(accessors, (QStringList{"assignedText", "mappedKey", "mediaKey", "keySequence"}));
        }
        {
            // Below Verbose the text stays out of the log.
            Log::LogCapture log(Log::Severity::Debug);
            LOG_INFO_TO(Log::ModuleLogger("test")) << action;
            QCOMPARE(log.entries().back().message,
                     "ActionData(Title = \"Greeting\", Type = Text, BoundKey = Key_Q, AssignedText = <5 characters>"
                         + tail);
        }
        {
            Log::LogCapture log(Log::Severity::Verbose);
            LOG_INFO_TO(Log::ModuleLogger("test")) << KeySequence();
            QCOMPARE(log.entries().back().message, QString("{Container; Size: 0; No data}"));
        }
    }

    void valuesInQml()
    {
        FeatureQmlTypes::registerAll();
        QStringList warnings;
        QQmlEngine engine;
        connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                warnings << error.toString();
        });

        ActionHolder holder;
        holder.action = bound(ActionParameters::Map, 12);
        holder.action.setMacroIndex(4);
        holder.setSequence(kSequence);
        holder.sequenceWrites = 0;
        engine.rootContext()->setContextProperty(QStringLiteral("holder"), &holder);
        // The hidden keys and layers of a device's action feature.
        FakeDevice device;
        const auto feature = device.add<TestActionConfiguration>(
            QJsonDocument::fromJson(R"({"hiddenKeys": ["Key_Fn", "Key_Insert"], "layers": ["WinDefault", "MacFn"]})")
                .object(),
            std::make_unique<TextTyper>(std::make_unique<TestSupport::FakeTypingPort>()));
        engine.rootContext()->setContextProperty(QStringLiteral("feature"), feature.get());

        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            import CppTypes 1.0
            QtObject {
                property string keys
                property string layers
                property bool numbers
                Component.onCompleted: {
                    var action = holder.action
                    action.title = "Copy"
                    action.type = ActionParameters.Text
                    action.assignedText = "hi"
                    action.boundKey = DeviceKeys.Key_W
                    holder.action = action
                    holder.sequence = holder.sequence
                    keys = JSON.stringify(feature.hiddenKeys)
                    layers = JSON.stringify(feature.layers)
                    numbers = feature.hiddenKeys.indexOf(DeviceKeys.Key_Insert) === 1
                              && feature.layers[1] === LayersParameters.MacFn
                }
            })",
                          QUrl(QStringLiteral("qrc:/test.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

        QCOMPARE(holder.action.title, QString("Copy"));
        QCOMPARE(holder.action.type, ActionParameters::Text);
        QCOMPARE(holder.action.assignedText(), QString("hi"));
        QCOMPARE(holder.action.boundKey, Key::Key_W);
        // What QML does not see survives the round trip.
        QCOMPARE(holder.action.keyIndex, 12);
        QCOMPARE(holder.action.macroIndex(), 4);

        QCOMPARE(holder.sequenceWrites, 1);
        QCOMPARE(holder.sequence(), kSequence);

        QCOMPARE(root->property("keys").toString(), QString("[99,70]"));
        QCOMPARE(root->property("layers").toString(), QString("[0,3]"));
        QVERIFY(root->property("numbers").toBool());
    }
};

QTEST_GUILESS_MAIN(tst_ActionData)
#include "tst_ActionData.moc"
