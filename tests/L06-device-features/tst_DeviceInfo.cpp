// The device-information feature over layout files of its own (the test's
// resources, under the catalogue's root): its config, the layouts and key
// translation, the stored layout choice and its key, and the pictures.

#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceInfo/LayoutRecord.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "Settings/SettingsTestStore.h"
#include "features/FakeDevice.h"
#include "kits/log/LogPipeline.h"

#include <QJsonDocument>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using DeviceKeys::Key;

namespace {

QJsonObject config(const QString& codeName, const QStringList& layouts, const char* deviceType = "Keyboard")
{
    return {{"codeName", codeName},
            {"deviceType", deviceType},
            {"layouts", QJsonArray::fromStringList(layouts)}};
}

QJsonObject boardConfig()
{
    return config("TestBoard", {"ANSI-US", "ISO-DE"});
}

// The stored form of a layout choice, with a valid hash.
QJsonValue storedChoice(const QString& layout)
{
    const QJsonObject inner{{"content", layout}, {"version", 0}};
    return hashedValue(QJsonObject{{"content", QJsonObject{{"currentLayout", inner}}}, {"version", 0}});
}

} // namespace

class tst_DeviceInfo : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;

    QJsonValue stored(UniqueDeviceId key) const
    {
        return m_settings.store->loadPerDevice(key, Settings::Category::DeviceInfo);
    }

private slots:
    void init() { m_settings.start(); }
    void cleanup() { m_settings.stop(); }

    void configIsRead()
    {
        FakeDevice device;
        QJsonObject object = boardConfig();
        object["isWireless"] = true;
        object["forceWarningIcon"] = 1; // not a boolean: false
        const auto info = device.add<DeviceInfo>(object);
        QCOMPARE(info->names(), (QStringList{"IDeviceInfo", "DeviceInfo"}));
        QCOMPARE(info->codeName(), QString("TestBoard"));
        QCOMPARE(info->deviceType(), DeviceInfoParameters::Keyboard);
        QVERIFY(info->isWireless());
        QVERIFY(!info->forceModelIcon());
        QVERIFY(!info->forceWarningIcon());
        QCOMPARE(info->layoutsCount(), 2);
        QVERIFY(info->layoutsAvailable());
        QCOMPARE(info->property("layoutsAvailable").toBool(), true);
        QCOMPARE(info->getLayoutName(1), QString("ISO-DE"));
        QCOMPARE(info->getLayoutDisplayName(1), QString("ISO"));
        // Available at once: it reads nothing from the device.
        QVERIFY(info->available());
    }

    void deviceTypeForms_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("name") << QJsonValue("Mouse") << 2;
        QTest::newRow("whole number") << QJsonValue(1) << 1;
        QTest::newRow("other number") << QJsonValue(1.5) << 0;
        QTest::newRow("boolean keeps the default") << QJsonValue(true) << 0;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
    }
    void deviceTypeForms()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, expected);
        QJsonObject object = config("Single", {"default"});
        object.remove("deviceType");
        if (!value.isUndefined())
            object["deviceType"] = value;
        FakeDevice device;
        QCOMPARE(int(device.add<DeviceInfo>(object)->deviceType()), expected);
    }

    // The device is not built: the factory catches what the constructor throws.
    void malformedDescriptionsStopTheConstruction()
    {
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceInfo>(config("Single", {"default"}, "keyboard")), std::exception);
        // A key without "keyCode" in one of the layout files.
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceInfo>(config("Broken", {"ANSI-US"})), std::exception);
    }

    void oneLayoutOffersNoChoice()
    {
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(config("Single", {"default"}));
        QCOMPARE(info->layoutsCount(), 1);
        QVERIFY(!info->layoutsAvailable());
        QCOMPARE(info->modelName(), QString("Single"));
        QCOMPARE(info->modelPictureScale(), 1.3);
        QCOMPARE(info->getKeysLayout(0), DeviceKeys::Layout::US);
        QCOMPARE(info->keyIndexOf(Key::Key_Escape), -1);
        QVERIFY(!info->keyInfoByIndex(0));
    }

    void keysOfTheSelectedLayout()
    {
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        QCOMPARE(info->selectedLayout(), 0);
        QCOMPARE(info->keysInfo().size(), 5);
        QCOMPARE(info->keysInfo().at(1).customizable, false);
        QCOMPARE(info->keysInfo().at(2).customizable, true); // absent
        QCOMPARE(info->keysInfo().at(2).key, Key::Key_A);      // given as a number
        QCOMPARE(info->keysInfo().at(4).keyCode, quint16(65535));
        // An open outline is closed; its points are relative to its box.
        const DeviceKeys::Info& escape = info->keysInfo().at(0);
        QCOMPARE(escape.rect, QRectF(0.2, 0.3, 0.2, 0.2));
        QCOMPARE(escape.regions.value(0), DeviceKeys::KeyRegion(QVector<QPointF>{{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0}}));
        // Two keys share index 5: the first in file order is the answer.
        QCOMPARE(info->keyInfoByIndex(5), std::optional<Key>(Key::Key_A));
        QCOMPARE(info->keyInfoByIndex(0x7F), std::optional<Key>(Key::Key_Fn));
        QVERIFY(!info->keyInfoByIndex(7));
        QCOMPARE(info->keyIndexOf(Key::Key_B), 5);
        QCOMPARE(info->keyIndexOf(Key::Key_Z), -1);

        info->setSelectedLayout(1);
        QCOMPARE(info->modelName(), QString("Test Board DE"));
        QCOMPARE(info->keyIndexOf(Key::Key_Z), 7);
        QCOMPARE(info->keyIndexOf(Key::Key_A), -1);
        QCOMPARE(info->keyInfoByIndex(7), std::optional<Key>(Key::Key_Z));
        // The property serves the view the same list.
        QCOMPARE(info->property("keysInfo").value<QList<DeviceKeys::Info>>().size(), 2);
    }

    void keysLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DeviceKeys::Layout>("layout");
        QTest::newRow("ANSI-US") << "ANSI-US" << DeviceKeys::Layout::US;
        QTest::newRow("ISO-DE") << "ISO-DE" << DeviceKeys::Layout::DE;
        QTest::newRow("KR") << "KR" << DeviceKeys::Layout::KR;
        QTest::newRow("JIS-JP") << "JIS-JP" << DeviceKeys::Layout::JP;
        QTest::newRow("default") << "default" << DeviceKeys::Layout::US;
        QTest::newRow("unknown") << "iso-de" << DeviceKeys::Layout::US;
    }
    void keysLayouts()
    {
        QFETCH(QString, name);
        QFETCH(DeviceKeys::Layout, layout);
        QCOMPARE(LayoutRecord::keysLayoutOf(name), layout);
    }

    void firstStartChoosesAndSavesTheFirstLayout()
    {
        Log::LogCapture capture;
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        QVERIFY(capture.contains(Log::Severity::Debug, "recreateSettings"));
        QCOMPARE(info->selectedLayout(), 0);
        // Nested exactly so, under the identity derived from the code name.
        const UniqueDeviceId key = DerivedDeviceUid::of("TestBoard");
        QCOMPARE(info->settingsKey(), key);
        QCOMPARE(stored(key), storedChoice("ANSI-US"));
    }

    void storedChoices_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<QString>("error");
        QTest::newRow("a layout of the model") << storedChoice("ISO-DE") << 1 << false << QString();
        QTest::newRow("a layout the model no longer has") << storedChoice("JIS-JP") << 0 << true << QString();
        QJsonObject tampered = storedChoice("ISO-DE").toObject();
        tampered["hash"] = 12345;
        QTest::newRow("hash mismatch") << QJsonValue(tampered) << 0 << true << "Failed to load settings!";
        QTest::newRow("not an object") << QJsonValue("ISO-DE") << 0 << true << "Failed to load settings!";
    }
    void storedChoices()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, selected);
        QFETCH(bool, rewritten);
        QFETCH(QString, error);
        const UniqueDeviceId key = DerivedDeviceUid::of("TestBoard");
        m_settings.store->savePerDevice(key, Settings::Category::DeviceInfo, value);

        Log::LogCapture capture;
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        QCOMPARE(info->selectedLayout(), selected);
        QCOMPARE(stored(key), rewritten ? storedChoice("ANSI-US") : value);
        if (!error.isEmpty())
            QVERIFY(capture.contains(Log::Severity::Error, error));
        QCOMPARE(capture.contains("recreateSettings"), rewritten);
    }

    void selectingALayout()
    {
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        QStringList emitted;
        connect(info.get(), &IDeviceInfo::selectedLayoutChanged, this, [&] { emitted << "selectedLayout"; });
        connect(info.get(), &IDeviceInfo::modelNameChanged, this, [&] { emitted << "modelName"; });
        connect(info.get(), &IDeviceInfo::modelPictureChanged, this, [&] { emitted << "modelPicture"; });
        connect(info.get(), &IDeviceInfo::keysInfoChanged, this, [&] { emitted << "keysInfo"; });
        QSignalSpy saved(m_settings.store.get(), &Settings::deviceSettingsChanged);

        info->setSelectedLayout(0);
        QVERIFY(emitted.isEmpty());
        QCOMPARE(saved.count(), 0);

        info->setProperty("selectedLayout", 1);
        QCOMPARE(emitted, (QStringList{"selectedLayout", "modelName", "modelPicture", "keysInfo"}));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(stored(DerivedDeviceUid::of("TestBoard")), storedChoice("ISO-DE"));

        emitted.clear();
        info->setSelectedLayout(2); // no such layout
        QCOMPARE(info->selectedLayout(), 1);
        QVERIFY(emitted.isEmpty());

        // A second device of the model finds the choice.
        FakeDevice other;
        QCOMPARE(other.add<DeviceInfo>(boardConfig())->selectedLayout(), 1);
    }

    // Before the identity is known the choice is read under the derived
    // identity; uidSet reads it again under the identity.
    void identityDecidesTheKey()
    {
        constexpr UniqueDeviceId kIdentity = 0x12345678;
        m_settings.store->savePerDevice(kIdentity, Settings::Category::DeviceInfo, storedChoice("ISO-DE"));
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        const auto uid = device.add<FakeDeviceUid>();
        device.complete();
        QCOMPARE(info->selectedLayout(), 0);
        QCoreApplication::processEvents(); // the completion of the controller
        QSignalSpy changed(info.get(), &IDeviceInfo::selectedLayoutChanged);
        uid->setUid(kIdentity);
        uid->setAvailable(true);
        QVERIFY(changed.wait(2000));
        QCOMPARE(info->settingsKey(), kIdentity);
        QCOMPARE(info->selectedLayout(), 1);
    }

    void pictures()
    {
        Log::LogCapture capture;
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        const QString root = QStringLiteral("qrc:/devices-info-collection/devices/TestBoard/");
        QCOMPARE(info->modelPicture(), QUrl(root + "ANSI-US/modelPicture.webp"));
        QCOMPARE(info->sideModelPicture(), QUrl(root + "ANSI-US/sideModelPicture.webp"));
        QCOMPARE(info->modelIcon(), QUrl());
        QCOMPARE(info->lightingsPicture(), QUrl());
        QCOMPARE(capture.count("Picture asset isn't provided: "), 2);
        QVERIFY(capture.contains(Log::Severity::Info, "Picture asset isn't provided: \":/devices-info-collection/devices/"
                                                      "TestBoard/ANSI-US/modelIcon.webp\""));

        // They follow the layout; the model picture is always given.
        info->setSelectedLayout(1);
        QCOMPARE(info->modelPicture(), QUrl(root + "ISO-DE/modelPicture.webp"));
        QCOMPARE(info->property("sideModelPicture").toUrl(), QUrl());
    }

    // What the interface reads and calls, through QML.
    void qmlFace()
    {
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("info", info.get());
        auto eval = [&](const QString& code) {
            QQmlExpression expression(engine.rootContext(), nullptr, code);
            const QVariant value = expression.evaluate();
            if (expression.hasError())
                qWarning() << expression.error();
            return value;
        };
        QCOMPARE(eval("info.getLayoutDisplayName(1)").toString(), QString("ISO"));
        QCOMPARE(eval("info.getKeysLayout(1)").toInt(), int(DeviceKeys::Layout::DE));
        QCOMPARE(eval("info.keysInfo.length").toInt(), 5);
        QCOMPARE(eval("info.keysInfo[4].keyIndex").toInt(), 0x7F);
        QCOMPARE(eval("info.neKeyInfoLists(info.keysInfo, info.keysInfo)").toBool(), false);
        QCOMPARE(eval("info.layoutsAvailable && info.layoutsCount === 2").toBool(), true);
        eval("info.selectedLayout = 1");
        QCOMPARE(info->selectedLayout(), 1);
        QCOMPARE(eval("info.modelName").toString(), QString("Test Board DE"));
        QCOMPARE(eval("info.keysInfo.length").toInt(), 2);
        QCOMPARE(eval("info.modelPicture.toString()").toString(),
                 QString("qrc:/devices-info-collection/devices/TestBoard/ISO-DE/modelPicture.webp"));
    }

    void keyListComparison()
    {
        FakeDevice device;
        const auto info = device.add<DeviceInfo>(boardConfig());
        const QList<DeviceKeys::Info> keys = info->keysInfo();
        QVERIFY(!info->neKeyInfoLists(keys, keys));
        QList<DeviceKeys::Info> copy;
        for (const DeviceKeys::Info& key : keys)
            copy.append(key);
        QVERIFY(!info->neKeyInfoLists(keys, copy));
        copy[0].additionalLedIndexes = {9};
        QVERIFY(!info->neKeyInfoLists(keys, copy));
        copy[0].rect.setWidth(copy[0].rect.width() * (1 + 1e-14));
        QVERIFY(!info->neKeyInfoLists(keys, copy));
        copy[0].rect.setWidth(copy[0].rect.width() * 1.001);
        QVERIFY(info->neKeyInfoLists(keys, copy));
        copy = keys;
        copy[1].keyLayer = 1;
        QVERIFY(info->neKeyInfoLists(keys, copy));
        copy = keys;
        copy[0].regions[0][1].rx() += 0.01;
        QVERIFY(info->neKeyInfoLists(keys, copy));
        QVERIFY(info->neKeyInfoLists(keys, keys.mid(1)));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceInfo)
#include "tst_DeviceInfo.moc"
