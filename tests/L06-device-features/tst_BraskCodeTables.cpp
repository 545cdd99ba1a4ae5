#include "L06-device-features/FeatureLibrary/BraskCodeTables.h"

#include <QTest>

using DeviceKeys::Key;

class tst_BraskCodeTables : public QObject
{
    Q_OBJECT
private slots:
    void lightingModeBytes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("byte");
        QTest::newRow("Wave") << int(LightingParameters::Wave) << 0;
        QTest::newRow("Spectrum") << int(LightingParameters::Spectrum) << 1;
        QTest::newRow("Breathing") << int(LightingParameters::Breathing) << 2;
        QTest::newRow("Static") << int(LightingParameters::Static) << 3;
        // Modes these devices lack reach them as Wave's byte.
        QTest::newRow("Rainbow") << int(LightingParameters::Rainbow) << 0;
        QTest::newRow("Custom") << int(LightingParameters::Custom) << 0;
        QTest::newRow("outside the enumeration") << -1 << 0;
    }

    void lightingModeBytes()
    {
        QFETCH(int, mode);
        QFETCH(int, byte);
        QCOMPARE(int(BraskCodeTables::lightingModeByte(LightingParameters::Mode(mode))), byte);
    }

    void actionTypeBytes()
    {
        QCOMPARE(BraskCodeTables::actionTypeByte(ActionParameters::Macro), quint8(16));
        QCOMPARE(BraskCodeTables::actionTypeByte(ActionParameters::Text), quint8(6));
        QCOMPARE(BraskCodeTables::actionTypeByte(ActionParameters::Media), quint8(2));
        // Map takes its byte from the key class of the key it produces.
        QCOMPARE(BraskCodeTables::actionTypeByte(ActionParameters::Map), quint8(0));
    }

    void keyClassBytes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("keyClass"); // -1: none
        QTest::addColumn<int>("byte");
        QTest::newRow("Key_Unknown") << int(Key::Key_Unknown) << 0 << 0;
        QTest::newRow("Key_A") << int(Key::Key_A) << 0 << 0;
        QTest::newRow("Key_Hiragana_Katakana") << int(Key::Key_Hiragana_Katakana) << 0 << 0;
        QTest::newRow("Key_Calculator") << int(Key::Key_Calculator) << 105 << 2;
        QTest::newRow("Key_Disabled") << int(Key::Key_Disabled) << 105 << 2;
        QTest::newRow("Key_LeftCtrl") << int(Key::Key_LeftCtrl) << 124 << 1;
        QTest::newRow("Key_RightGui") << int(Key::Key_RightGui) << 124 << 1;
        QTest::newRow("Key_KnobLeft") << int(Key::Key_KnobLeft) << -1 << 0;
        QTest::newRow("Key_KnobLongPress") << int(Key::Key_KnobLongPress) << -1 << 0;
        QTest::newRow("MouseNoButton") << int(Key::MouseNoButton) << 136 << 4;
        QTest::newRow("MouseWheelRight") << int(Key::MouseWheelRight) << 136 << 4;
        QTest::newRow("past the last key") << 149 << -1 << 0;
        QTest::newRow("negative") << -1 << -1 << 0;
    }

    void keyClassBytes()
    {
        QFETCH(int, key);
        QFETCH(int, keyClass);
        QFETCH(int, byte);
        QCOMPARE(BraskCodeTables::keyClassOf(Key(key)).value_or(-1), keyClass);
        QCOMPARE(int(BraskCodeTables::keyClassByte(Key(key))), byte);
    }

    void mapOfMediaKeyStartsLikeMediaAction()
    {
        QCOMPARE(BraskCodeTables::keyClassByte(Key::Key_PlayPause),
                 BraskCodeTables::actionTypeByte(ActionParameters::Media));
    }

    void unknownKeysOfATableGiveZero()
    {
        QCOMPARE(BraskCodeTables::byteOf(BraskCodeTables::keyClasses(), 1), quint8(0));
        QCOMPARE(BraskCodeTables::byteOf(BraskCodeTables::keyClasses(), 124), quint8(1));
    }
};

QTEST_GUILESS_MAIN(tst_BraskCodeTables)
#include "tst_BraskCodeTables.moc"
