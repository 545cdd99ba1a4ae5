#include "L06-device-features/Registration/FeatureRegistrations.h"

#include <QJsonObject>
#include <QSet>
#include <QTest>

class tst_FeatureRegistrations : public QObject
{
    Q_OBJECT
private slots:
    void classNamesAreUniqueAndLast()
    {
        const auto& rows = featureRegistrations();
        QCOMPARE(rows.size(), 53);
        QSet<QString> classNames;
        QSet<QString> interfaceNames;
        for (const FeatureRegistration& row : rows) {
            QVERIFY(!row.names.isEmpty() && row.names.size() <= 3);
            QVERIFY2(!classNames.contains(row.className()), qPrintable(row.className()));
            classNames.insert(row.className());
            for (int i = 0; i + 1 < row.names.size(); ++i)
                interfaceNames.insert(row.names.at(i));
        }
        // A class name never doubles as another row's interface name, so the
        // catalogue's class names always reach exactly their row.
        QVERIFY((classNames & interfaceNames).isEmpty());
    }

    void rowsWithoutSchema()
    {
        const QList<int> withoutSchema{1,  5,  6,  8,  9,  10, 11, 12, 13, 14, 16, 17, 21, 22, 23, 24, 26, 27, 29, 30,
                                       32, 33, 34, 36, 37, 40, 41, 42, 43, 45, 46, 48, 49, 50, 51};
        const auto& rows = featureRegistrations();
        for (int number = 1; number <= rows.size(); ++number) {
            const bool hasSchema = bool(rows.at(number - 1).schemaFactory);
            QVERIFY2(hasSchema != withoutSchema.contains(number), qPrintable(QString::number(number)));
        }
    }

    void schemasOfRows_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("firstRequiredKey"); // tells the schemas apart
        QTest::newRow("Lightings_Evision") << "Lightings_Evision" << "modes";
        QTest::newRow("SideLightings_Evision") << "SideLightings_Evision" << "modes";
        QTest::newRow("Lightings_Stub") << "Lightings_Stub" << "modes";
        QTest::newRow("Lightings_Tessora") << "Lightings_Tessora" << "modes";
        QTest::newRow("Lightings_Brask") << "Lightings_Brask" << "modes";
        QTest::newRow("DeviceInfo") << "DeviceInfo" << "codeName";
        QTest::newRow("DeviceBattery_Evision") << "DeviceBattery_Evision" << "criticalLevelMax";
        QTest::newRow("DeviceBattery_Brask") << "DeviceBattery_Brask" << "criticalLevelMax";
        QTest::newRow("MousePerformance_Evision") << "MousePerformance_Evision" << "dpiIndication";
        QTest::newRow("MousePerformance_Vorlan") << "MousePerformance_Vorlan" << "dpiIndication";
        QTest::newRow("MousePerformance_Brask") << "MousePerformance_Brask" << "dpiIndication";
        QTest::newRow("KeyboardPerformance_Evision") << "KeyboardPerformance_Evision" << "pollingRatesDongle";
        QTest::newRow("DeviceSleepMode_Evision") << "DeviceSleepMode_Evision" << "defaultHibernateDelay";
        QTest::newRow("DeviceSleepMode_Brask") << "DeviceSleepMode_Brask" << "defaultHibernateDelay";
        QTest::newRow("Haptics_Evision") << "Haptics_Evision" << "freeWheelingThresholdMax";
        QTest::newRow("KeyboardSound_Vorlan") << "KeyboardSound_Vorlan" << "sounds";
    }

    void schemasOfRows()
    {
        QFETCH(QString, className);
        QFETCH(QString, firstRequiredKey);
        for (const FeatureRegistration& row : featureRegistrations()) {
            if (row.className() != className)
                continue;
            QVERIFY(row.schemaFactory);
            const auto error = row.schemaFactory()->validate(QJsonObject());
            QVERIFY(error);
            QCOMPARE(error->path, "$." + firstRequiredKey);
            return;
        }
        QFAIL("no such row");
    }

    void slotLimitsOfMouseRows()
    {
        const QJsonObject fiveSlots{{"dpiIndication", "led"}, {"dpiStep", 50}, {"dpiMax", 1000},
                                    {"dpiMin", 50},           {"dpiSlotCount", 5}, {"dpiFormula", "linear"}};
        for (const FeatureRegistration& row : featureRegistrations()) {
            if (row.names.first() != "IMousePerformance")
                continue;
            const bool fiveAllowed = row.className() == "MousePerformance_Brask";
            QVERIFY2(row.schemaFactory()->isValid(fiveSlots) == fiveAllowed, qPrintable(row.className()));
        }
    }

    void hidingAndInformationTexts()
    {
        const auto& rows = featureRegistrations();
        QCOMPARE(rows.at(51).className(), QString("HideDevice"));
        QVERIFY(!rows.at(51).schemaFactory()->isValid(QJsonObject{{"hideOnNoFwUpdate", "yes"}}));
        QCOMPARE(rows.at(52).className(), QString("DeviceInfoText"));
        QVERIFY(rows.at(52).schemaFactory()->isValid(QJsonObject{{"panelText", "UseUSBCableForConfiguration"}}));
        QVERIFY(!rows.at(52).schemaFactory()->isValid(QJsonObject{{"panelText", "Other"}}));
    }
};

QTEST_GUILESS_MAIN(tst_FeatureRegistrations)
#include "tst_FeatureRegistrations.moc"
