// The information texts: chosen by name or number, arguments filled in, the
// exact English texts, and translation at every read.

#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfoText.h"
#include "features/FakeDevice.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTranslator>

#include <exception>

namespace {

const QString kDongleText = QString::fromUtf8("The dongle provides wireless connectivity but cannot be configured.\n"
                                              "Use the USB cable for device customization.");

// Gives every text of the context "DeviceInfoText" a marked form.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) != "DeviceInfoText")
            return {};
        return QStringLiteral("[de] ") + QString::fromUtf8(sourceText);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class tst_DeviceInfoText : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QJsonValue>("config");
        QTest::addColumn<QString>("panelText");
        QTest::addColumn<QString>("deviceText");
        QTest::newRow("no config") << QJsonValue() << QString() << QString();
        QTest::newRow("the explicit none")
            << QJsonValue(QJsonObject{{"panelText", "NoPanelText"}, {"deviceText", "NoDeviceText"}}) << QString() << QString();
        QTest::newRow("firmware update with the model")
            << QJsonValue(QJsonObject{{"panelText", "FirmwareUpdateAvailable"}, {"panelTextArgs", QJsonArray{"K75"}}})
            << QString::fromUtf8("A new firmware for K75 is available. You can update it via the “Device Settings”.")
            << QString();
        QTest::newRow("device text without its argument")
            << QJsonValue(QJsonObject{{"deviceText", "ConnectDeviceForConfiguration"}}) << QString()
            << "Please connect the %1\nvia USB cable to configure it.";
        QTest::newRow("both, the panel one by number")
            << QJsonValue(QJsonObject{{"panelText", 1}, {"deviceText", "ConnectDeviceForConfiguration"},
                                      {"deviceTextArgs", QJsonArray{"B7"}}})
            << kDongleText << "Please connect the B7\nvia USB cable to configure it.";
        // Arguments come from outside: a placeholder inside one is text, and
        // surplus arguments have nowhere to go.
        QTest::newRow("arguments holding placeholders")
            << QJsonValue(QJsonObject{{"deviceText", "ConnectDeviceForConfiguration"},
                                      {"deviceTextArgs", QJsonArray{"%1%1 %2", "%1", "%1"}}})
            << QString() << "Please connect the %1%1 %2\nvia USB cable to configure it.";
        QTest::newRow("a number without a text") << QJsonValue(QJsonObject{{"panelText", 7}}) << QString() << QString();
    }
    void texts()
    {
        QFETCH(QJsonValue, config);
        QFETCH(QString, panelText);
        QFETCH(QString, deviceText);
        FakeDevice device;
        const auto text = device.add<DeviceInfoText>(config);
        QVERIFY(text->available());
        QCOMPARE(text->names(), QStringList{"DeviceInfoText"});
        QCOMPARE(text->property("panelText").toString(), panelText);
        QCOMPARE(text->property("deviceText").toString(), deviceText);
    }

    void unknownNameStopsTheConstruction()
    {
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceInfoText>(QJsonObject{{"panelText", "FirmwareUpdate"}}), std::exception);
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceInfoText>(QJsonObject{{"deviceText", "useUSBCableForConfiguration"}}),
                                 std::exception);
    }

    void languageSwitchShowsAtTheNextRead()
    {
        FakeDevice device;
        const auto text = device.add<DeviceInfoText>(QJsonObject{{"panelText", "UseUSBCableForConfiguration"}});
        QCOMPARE(text->panelText(), kDongleText);
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QCOMPARE(text->panelText(), QStringLiteral("[de] ") + kDongleText);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text->panelText(), kDongleText);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceInfoText)
#include "tst_DeviceInfoText.moc"
