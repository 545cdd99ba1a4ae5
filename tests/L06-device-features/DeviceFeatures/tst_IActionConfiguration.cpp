// The parts of the action feature that every variant shares, over the test
// variant on a device filled by hand: the capabilities read from the catalogue
// config, the write gate and the bookkeeping of superseded writes, and text
// actions typed when the event monitor reports their key.

#include "features/FakeDevice.h"
#include "features/FakeEventsMonitor.h"
#include "features/TestActionConfiguration.h"
#include "kits/log/LogPipeline.h"
#include "typing/FakeTypingPort.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using DeviceKeys::Key;
using TestSupport::FakeTypingPort;

namespace {

QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

ActionData action(Key key, int keyIndex, ActionParameters::Type type)
{
    ActionData data;
    data.boundKey = key;
    data.keyIndex = keyIndex;
    data.type = type;
    return data;
}

ActionData textAction(Key key, const QString& text)
{
    ActionData data = action(key, 3, ActionParameters::Text);
    data.setAssignedText(text);
    return data;
}

struct Rig
{
    explicit Rig(const QJsonValue& config = QJsonValue())
    {
        uid = device.addIdentity();
        monitor = device.add<FakeEventsMonitor>();
        auto owned = std::make_unique<FakeTypingPort>();
        port = owned.get();
        feature = device.add<TestActionConfiguration>(config, std::make_unique<TextTyper>(std::move(owned)));
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
    }

    // The controller's completion reaches the feature, which then connects to
    // the event monitor, through the event loop.
    bool ready()
    {
        QCoreApplication::processEvents();
        return QTest::qWaitFor([this] { return feature->available(); }, 2000);
    }

    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<TestActionConfiguration> feature;
    FakeTypingPort* port = nullptr;
};

const QVector<Key> kDefaultHiddenFn{Key::Key_Fn,    Key::Key_Escape, Key::Key_Vorlan, Key::Key_F4, Key::Key_F5,
                                    Key::Key_F6,    Key::Key_F7,     Key::Key_F8,     Key::Key_F9, Key::Key_F12,
                                    Key::Key_Pause, Key::Key_End,    Key::Key_Return, Key::Key_Space};

} // namespace

class tst_IActionConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void withoutConfigTheDefaultsHold()
    {
        Rig rig;
        const TestActionConfiguration& feature = *rig.feature;
        QCOMPARE(feature.names(), (QStringList{"IActionConfiguration", "ActionConfiguration_Test"}));
        QCOMPARE(feature.settingsCategory(), Settings::Category::Actions);
        QCOMPARE(feature.maxMacroCommandCount(), 0);
        QVERIFY(feature.hasTextActions());
        QVERIFY(!feature.hasKnobMediaButton());
        QVERIFY(!feature.canDisableKeys());
        QCOMPARE(feature.hiddenKeys(), QVector<Key>{Key::Key_Fn});
        QCOMPARE(feature.hiddenKeysFn(), kDefaultHiddenFn);
        QVERIFY(feature.writeEnabled());
        QVERIFY(feature.layers().isEmpty());
        QCOMPARE(feature.activeLayer(), LayersParameters::WinDefault);
    }

    void configReplacesEachDefault()
    {
        Log::LogCapture log;
        Rig rig(json(R"({"maxMacroCommandCount": "0xFA", "hasKnobMediaButton": true, "canDisableKeys": 1,
                         "hasTextActions": false, "hiddenKeys": ["Key_Insert"],
                         "hiddenKeysFn": ["Key_Vorlan", "Key_Fn", 64, null, "Key_Fn"]})"));
        const TestActionConfiguration& feature = *rig.feature;
        QCOMPARE(feature.maxMacroCommandCount(), 250);
        QVERIFY(feature.hasKnobMediaButton());
        QVERIFY(feature.canDisableKeys());
        QVERIFY(!feature.hasTextActions());
        // The list is replaced whole: Key_Fn is no longer hidden in normal layers.
        QCOMPARE(feature.hiddenKeys(), QVector<Key>{Key::Key_Insert});
        QCOMPARE(feature.hiddenKeysFn(),
                 (QVector<Key>{Key::Key_Vorlan, Key::Key_Fn, Key::Key_F10, Key::Key_Unknown, Key::Key_Fn}));

        const QStringList expected{
            "Maximum count of macro commands (250) loaded from config",
            "Knob media button availability (true) loaded from config",
            "Disabling keys availability (true) loaded from config",
            "Text actions availability (false) loaded from config",
            "The disabled kes for main layer ({Container; Size: 1; Data = Key_Insert}) loaded from config",
            "The disabled kes for Fn layer ({Container; Size: 5; Data = Key_Vorlan, Key_Fn, Key_F10, Key_Unknown, "
            "Key_Fn}) loaded from config",
        };
        for (const QString& line : expected)
            QVERIFY2(log.contains(Log::Severity::Debug, line), qPrintable(line));
    }

    void badConfigFailsTheConstruction_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("error");
        QTest::newRow("flag of the wrong type") << QByteArray(R"({"canDisableKeys": "yes"})")
                                                << "Integrity check failed!";
        QTest::newRow("count that is no whole number") << QByteArray(R"({"maxMacroCommandCount": 2.5})")
                                                       << "Integrity check failed!";
        QTest::newRow("key list that is no list") << QByteArray(R"({"hiddenKeys": "Key_Fn"})")
                                                  << "Integrity check failed!";
        QTest::newRow("unknown key name") << QByteArray(R"({"hiddenKeysFn": ["Key_Nope"]})")
                                          << "Unknown Key name: Key_Nope";
    }
    void badConfigFailsTheConstruction()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, error);
        FakeDevice device;
        try {
            device.add<TestActionConfiguration>(QJsonDocument::fromJson(config).object(),
                                                std::make_unique<TextTyper>(std::make_unique<FakeTypingPort>()));
            QFAIL("constructed");
        } catch (const std::exception& raised) {
            QCOMPARE(QString::fromStdString(raised.what()), error);
        }
    }

    void newActionIsAnUnboundMap()
    {
        Rig rig;
        const ActionData created = rig.feature->newAction().value<ActionData>();
        QCOMPARE(created.title, QString("Action"));
        QCOMPARE(created.type, ActionParameters::Map);
        QCOMPARE(created.boundKey, Key::Key_Unknown);
        QVERIFY(!created.isCompleted());
    }

    void writeGate()
    {
        Log::LogCapture log;
        Rig rig;
        QVERIFY(rig.ready());
        QSignalSpy changes(rig.feature.get(), &IActionConfiguration::writeEnabledChanged);
        rig.feature->setWriteEnabled(true);
        QCOMPARE(changes.count(), 0);
        rig.feature->setWriteEnabled(false);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), false);

        const QFuture<bool> refused = rig.feature->write({action(Key::Key_A, 1, ActionParameters::Map)});
        QVERIFY(refused.isFinished());
        QCOMPARE(refused.result(), false);
        QVERIFY(rig.feature->writes().isEmpty());
        QVERIFY(log.contains(Log::Severity::Info, "Writing is currently disabled and will be skipped"));

        // The refused write took no identifier: the first real one is 0.
        rig.feature->setWriteEnabled(true);
        const QFuture<bool> written = rig.feature->write({}, LayersParameters::MacFn);
        QTRY_VERIFY(written.isFinished());
        QCOMPARE(written.result(), true);
        QCOMPARE(rig.feature->writes().size(), 1);
        QCOMPARE(rig.feature->writes().at(0).layer, IActionConfiguration::LayerOpt(LayersParameters::MacFn));
        QTRY_VERIFY(log.count("Written 0 in ") == 1);
        QCOMPARE(rig.feature->pendingWrites(), 0);
    }

    void newerWriteSupersedesOneNotStarted()
    {
        Log::LogCapture log;
        Rig rig;
        QVERIFY(rig.ready());
        rig.feature->setWriteDelay(50ms);
        const QFuture<bool> first = rig.feature->write({action(Key::Key_A, 1, ActionParameters::Map)});
        const QFuture<bool> second = rig.feature->write({action(Key::Key_B, 2, ActionParameters::Map)});
        QCOMPARE(rig.feature->pendingWrites(), 2);
        QTRY_VERIFY(first.isFinished() && second.isFinished());
        QVERIFY(first.isCanceled());
        QCOMPARE(second.result(), true);
        QTRY_COMPARE(rig.feature->pendingWrites(), 0);
        QCOMPARE(log.count("Canceled 0 in "), 1);
        QCOMPARE(log.count("Written 1 in "), 1);

        // A failed write is logged as written too: the variant has told why.
        rig.feature->setWriteDelay(0ms);
        rig.feature->setWriteResult(false);
        const QFuture<bool> failed = rig.feature->write({});
        QTRY_VERIFY(failed.isFinished());
        QCOMPARE(failed.result(), false);
        QTRY_COMPARE(log.count("Written 2 in "), 1);
    }

    void textActionTrigger()
    {
        Log::LogCapture log;
        Rig rig;
        QVERIFY(rig.ready());
        rig.feature->addAction(textAction(Key::Key_A, QStringLiteral("aB")));
        ActionData macro = action(Key::Key_M, 4, ActionParameters::Macro);
        macro.setKeySequence({KeySequenceEvent{10, ActionParameters::KeyPress, Key::Key_X}});
        rig.feature->addAction(macro);

        emit rig.monitor->keyStringAssigned(Key::Key_A);
        QCOMPARE(rig.port->transitions(),
                 (QStringList{"A down", "A up", "Shift down", "B down", "B up", "Shift up"}));
        // The typed text never reaches a log below Verbose.
        for (const QString& message : log.messages())
            QVERIFY2(!message.contains("aB"), qPrintable(message));

        rig.port->clearJournal();
        emit rig.monitor->keyStringAssigned(Key::Key_M);
        QVERIFY(log.contains(Log::Severity::Error, "No text action assigned to pressed key"));
        emit rig.monitor->keyStringAssigned(Key::Key_Z);
        QVERIFY(log.contains(Log::Severity::Error, "No action assigned to pressed key"));
        QVERIFY(rig.port->transitions().isEmpty());

        // A port that cannot type: the failure is logged and nothing else happens.
        rig.port->setUnusable(true);
        emit rig.monitor->keyStringAssigned(Key::Key_A);
        QVERIFY(log.contains(Log::Severity::Error, "Failed to print assigned text"));
    }

    void triggerLooksInTheActiveLayerOnly()
    {
        Log::LogCapture log;
        Rig rig(json(R"({"layers": ["WinDefault", "WinFn"]})"));
        QVERIFY(rig.ready());
        rig.feature->addAction(textAction(Key::Key_A, QStringLiteral("a")));
        QSignalSpy fn(rig.feature.get(), &IActionConfiguration::isActiveLayerFnChanged);
        rig.feature->setActiveLayer(LayersParameters::WinFn);
        QCOMPARE(fn.count(), 1);
        QVERIFY(rig.feature->isActiveLayerFn());

        emit rig.monitor->keyStringAssigned(Key::Key_A);
        QVERIFY(log.contains(Log::Severity::Error, "No action assigned to pressed key"));
        QVERIFY(rig.port->transitions().isEmpty());
    }

    void triggerWhileUnavailableIsIgnored()
    {
        Rig rig;
        QVERIFY(rig.ready());
        rig.feature->addAction(textAction(Key::Key_A, QStringLiteral("a")));
        rig.uid->setAvailable(false);
        QVERIFY(!rig.feature->available());
        Log::LogCapture log;
        emit rig.monitor->keyStringAssigned(Key::Key_A);
        QVERIFY(rig.port->journal().isEmpty());
        QVERIFY(!log.contains("typeAssignedKeyText"));
    }
};

QTEST_GUILESS_MAIN(tst_IActionConfiguration)
#include "tst_IActionConfiguration.moc"
