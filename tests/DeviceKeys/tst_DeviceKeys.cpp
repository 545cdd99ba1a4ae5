#include "DeviceKeys/DeviceKeys.h"

#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"

#include <QMetaEnum>
#include <QTest>

using DeviceKeys::Key;
using DeviceKeys::MediaKey;

LOG_MODULE("tst_DeviceKeys");

class tst_DeviceKeys : public QObject
{
    Q_OBJECT
private slots:
    void metaEnumsKnowEveryName()
    {
        const QMetaObject& mo = DeviceKeys::staticMetaObject;
        const auto keyCount = [&](const char* name) {
            return mo.enumerator(mo.indexOfEnumerator(name)).keyCount();
        };
        QCOMPARE(keyCount("Key"), 159); // 149 keys and ten aliases
        QCOMPARE(keyCount("MediaKey"), 25);
        QCOMPARE(keyCount("Layout"), 5);
        QCOMPARE(keyCount("Icon"), 4);
        QCOMPARE(keyCount("GradientDirection"), 5);
        QVERIFY(QMetaEnum::fromType<Key>().isScoped());
    }

    void everyValueHasItsKeysName_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("FIRST, kbStart") << 0 << "Key_Unknown";
        QTest::newRow("maker key") << 1 << "Key_Vorlan";
        QTest::newRow("Z") << 27 << "Key_Z";
        QTest::newRow("0 after 9") << 37 << "Key_0";
        QTest::newRow("ISO extra") << 97 << "Key_VerticalLine";
        QTest::newRow("kbEnd") << 104 << "Key_Hiragana_Katakana";
        QTest::newRow("mediaStart") << 105 << "Key_Calculator";
        QTest::newRow("mediaEnd") << 123 << "Key_Disabled";
        QTest::newRow("modStart") << 124 << "Key_LeftCtrl";
        QTest::newRow("modEnd") << 131 << "Key_RightGui";
        QTest::newRow("knob") << 135 << "Key_KnobLongPress";
        QTest::newRow("mouseStart") << 136 << "MouseNoButton";
        QTest::newRow("mouseEnd, LAST") << 148 << "MouseWheelRight";
        QTest::newRow("past the end") << 149 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void everyValueHasItsKeysName()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(DeviceKeys::keyName(Key(value)), name);
    }

    void everyKeyValueIsNamed()
    {
        for (int value = 0; value < DeviceKeys::kKeyCount; ++value)
            QVERIFY2(!DeviceKeys::keyName(Key(value)).isEmpty(), qPrintable(QString::number(value)));
    }

    void aliasesReadAsTheirKeys_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("FIRST") << QByteArray("FIRST") << 0;
        QTest::newRow("kbStart") << QByteArray("kbStart") << 0;
        QTest::newRow("kbEnd") << QByteArray("kbEnd") << 104;
        QTest::newRow("mediaStart") << QByteArray("mediaStart") << 105;
        QTest::newRow("mediaEnd") << QByteArray("mediaEnd") << 123;
        QTest::newRow("modStart") << QByteArray("modStart") << 124;
        QTest::newRow("modEnd") << QByteArray("modEnd") << 131;
        QTest::newRow("mouseStart") << QByteArray("mouseStart") << 136;
        QTest::newRow("mouseEnd") << QByteArray("mouseEnd") << 148;
        QTest::newRow("LAST") << QByteArray("LAST") << 148;
        QTest::newRow("a key") << QByteArray("Key_Space") << 42;
    }
    void aliasesReadAsTheirKeys()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, value);
        const auto key = DeviceKeys::keyFromName(name);
        QVERIFY(key);
        QCOMPARE(int(*key), value);
        QCOMPARE(DeviceKeys::keyFromName(DeviceKeys::keyName(*key).toLatin1()), key);
    }

    void unknownNamesAreRejected()
    {
        for (const char* name : {"", "key_space", "Key_Nope", "Key::Key_A", "DeviceKeys::Key_A", "42"})
            QVERIFY2(!DeviceKeys::keyFromName(name), name);
        QVERIFY(!DeviceKeys::iconFromName("none"));
        QCOMPARE(DeviceKeys::iconFromName("Default"), DeviceKeys::Icon::None);
        QCOMPARE(DeviceKeys::gradientDirectionFromName("LeftToRight"), DeviceKeys::GradientDirection::LeftToRight);
    }

    void mediaKeyTableLinksBothWays()
    {
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey::MediaPlayer), Key::Key_MediaPlayer);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey::PlayStop), Key::Key_PlayPause);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey::Calculator), Key::Key_Calculator);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey::Disabled), Key::Key_Disabled);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey::Knob_Mute), Key::Key_KnobLongPress);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey(23)), Key::Key_Unknown);
        QCOMPARE(DeviceKeys::mediaKeyToKey(MediaKey(-1)), Key::Key_Unknown);

        // One-to-one: every media key comes back, and only media and knob keys have a row.
        int rows = 0;
        for (int value = 0; value < DeviceKeys::kKeyCount; ++value) {
            const auto mediaKey = DeviceKeys::keyToMediaKey(Key(value));
            if (!mediaKey)
                continue;
            ++rows;
            QCOMPARE(DeviceKeys::mediaKeyToKey(*mediaKey), Key(value));
            QVERIFY((value >= 105 && value <= 123) || (value >= 132 && value <= 135));
        }
        QCOMPARE(rows, DeviceKeys::kMediaKeyCount);
    }

    void aKeyIsLoggedByItsName()
    {
        Log::LogCapture capture;
        LOG_INFO << "key " << Key::Key_Space << " then " << Key(149) << ".";
        QCOMPARE(capture.messages(), QStringList{"key Key_Space then ."});
    }
};

QTEST_GUILESS_MAIN(tst_DeviceKeys)
#include "tst_DeviceKeys.moc"
