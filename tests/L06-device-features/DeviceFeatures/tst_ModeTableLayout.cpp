#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"

#include <QTest>

using namespace ModeTable;

Q_DECLARE_METATYPE(ModeTable::Field)

class tst_ModeTableLayout : public QObject
{
    Q_OBJECT

private slots:
    // Where each field's bytes lie for a profile: per-profile fields move with
    // the profile's block, block-0 fields stay put.
    void addresses_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("address");
        QTest::newRow("mod-tap, profile 1 of 3") << kModTap << 1 << 127;
        QTest::newRow("mod-tap, one profile") << kModTap << 0 << 63;
        QTest::newRow("lighting header, profile 2") << kLightingHeader << 2 << 129;
        QTest::newRow("lighting switch, profile 1") << kLightingsOff << 1 << 116;
        QTest::newRow("SOCD switch, profile 2") << kSocdEnabled << 2 << 190;
        QTest::newRow("key sound, profile 1") << kKeySound << 1 << 119;
        QTest::newRow("dongle polling rate, profile 1") << kPollingRateDongle << 1 << 118;
        QTest::newRow("key locks, profile 2") << kKeyLocks << 2 << 150;
        QTest::newRow("active index, profile 2") << kProfileIndex << 2 << 0;
        QTest::newRow("mouse record, profile 1") << kMouseRecord << 1 << 14;
        QTest::newRow("side lighting, profile 2") << kSideLightingHeader << 2 << 40;
        QTest::newRow("horizontal scrolling, profile 1") << kHorizontalScrolling << 1 << 38;
    }

    void addresses()
    {
        QFETCH(Field, field);
        QFETCH(int, profile);
        QFETCH(int, address);
        QCOMPARE(ModeTable::address(field, profile), address);
    }

    // A sleep delay goes into every block, the block after the active one first.
    void everyBlockFieldsEndWithTheActiveBlock()
    {
        QVector<int> bytes;
        for (int block : everyBlockOrder(1, 3))
            bytes << block * kBlockSize + kSleepDelay.offset << block * kBlockSize + kSleepDelay.end() - 1;
        QCOMPARE(bytes, (QVector<int>{162, 163, 34, 35, 98, 99}));
        QCOMPARE(everyBlockOrder(2, 3), (QVector<int>{0, 1, 2}));
        QCOMPARE(everyBlockOrder(0, 1), QVector<int>{0});
        QCOMPARE(everyBlockOrder(0, 0), QVector<int>{0}); // no hardware profiles: block 0 only
        QCOMPARE(kHibernationDelay.offset, 36);
    }

    // The requests whose form departs from the device's protocol options.
    void requestForms()
    {
        const FeatureForms checksummedReads[] = {kSOCD_Vorlan, kModTap_Vorlan, kMousePerformance_Vorlan,
                                                 kKeyboardSound_Vorlan, kHaptics_Evision};
        for (const FeatureForms& forms : checksummedReads)
            QVERIFY(forms.read.forceChecksum && !forms.read.extendedAddressing);
        const FeatureForms checksummedWrites[] = {kMousePerformance_Vorlan, kOsSwitcher_Vorlan, kKeyboardSound_Vorlan,
                                                  kHaptics_Evision, kLightings_Tessora};
        for (const FeatureForms& forms : checksummedWrites)
            QVERIFY(forms.write.forceChecksum);
        QVERIFY(!kSOCD_Vorlan.write.forceChecksum && !kModTap_Vorlan.write.forceChecksum);
        QVERIFY(!kOsSwitcher_Vorlan.read.forceChecksum && !kDeviceSleepMode_Evision.write.forceChecksum);

        QVERIFY(kMousePerformance_Vorlan.write.extendedAddressing);
        QVERIFY(kHaptics_Evision.write.extendedAddressing);
        QVERIFY(kDeviceSleepMode_Evision.write.extendedAddressing);
        QVERIFY(!kKeyboardSound_Vorlan.write.extendedAddressing && !kOsSwitcher_Vorlan.write.extendedAddressing);
        QVERIFY(!kFollowsProtocolOptions.read.forceChecksum && !kFollowsProtocolOptions.write.extendedAddressing);
    }
};

QTEST_APPLESS_MAIN(tst_ModeTableLayout)
#include "tst_ModeTableLayout.moc"
