// The display interface's configuration and progress state, and the virtual
// device's display, which keeps its choices in memory and writes nothing.

#include "DeviceFeatures/Display/DisplayRig.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Stub.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>

using namespace DisplayTest;
using Log::Severity;

class tst_DeviceDisplay_Stub : public QObject
{
    Q_OBJECT

    struct Stub : Stores
    {
        Stub()
        {
            device.addIdentity()->setAvailable(true);
            feature = device.add<DeviceDisplay_Stub>(QJsonObject{
                {"displayWidth", 240}, {"displayHeight", 135}, {"maxAnimationFrames", 124}});
            device.complete();
        }
        FakeDevice device;
        std::shared_ptr<DeviceDisplay_Stub> feature;
    };

private slots:
    void configuration_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("lines");

        QTest::newRow("catalogue V65") << displayConfig() << QSize(240, 135) << 65536 << 124 << 3;
        QTest::newRow("decimal frame size") << displayConfig(160, 80, 32768) << QSize(160, 80) << 32768 << 124 << 3;
        QTest::newRow("width alone") << QJsonObject{{"displayWidth", 240}} << QSize() << 0 << 0 << 0;
        QTest::newRow("nothing") << QJsonObject() << QSize() << 0 << 0 << 0;
    }

    void configuration()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QSize, size);
        QFETCH(int, frameSize);
        QFETCH(int, frames);
        QFETCH(int, lines);
        FakeDevice device;
        Log::LogCapture capture(Severity::Debug);
        auto feature = device.add<DeviceDisplay_Stub>(config);
        QCOMPARE(feature->displaySize(), size);
        QCOMPARE(feature->maxFrameSize(), frameSize);
        QCOMPARE(feature->maxAnimationFrames(), frames);
        QCOMPARE(capture.count("loaded from config"), lines);
        QCOMPARE(feature->names(), (QStringList{"IDeviceDisplay", "DeviceDisplay_Stub"}));
        QCOMPARE(feature->settingsCategory(), Settings::Category::Display);
    }

    void malformedConfigurationThrows()
    {
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceDisplay_Stub>(QJsonObject{{"maxFrameSize", "big"}}),
                                 std::exception);
        QVERIFY_EXCEPTION_THROWN(device.add<DeviceDisplay_Stub>(QJsonObject{{"maxFrameSize", 1e12}}), std::exception);
    }

    void progressSignalsOnlyChanges()
    {
        FakeDevice device;
        auto feature = device.add<DeviceDisplay_Stub>(QJsonObject());
        QSignalSpy progress(feature.get(), &IDeviceDisplay::uploadProgressChanged);
        QSignalSpy uploading(feature.get(), &IDeviceDisplay::imageUploadInProgressChanged);
        feature->setUploadProgress(40);
        feature->setUploadProgress(40);
        feature->setImageUploadInProgress(false);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(uploading.count(), 0);
        QVERIFY(feature->setProperty("uploadProgress", 70));
        QCOMPARE(feature->uploadProgress(), 70);
    }

    void startsOnTheDefaults()
    {
        Stub stub;
        QVERIFY(stub.feature->available());
        QVERIFY(stub.feature->defaultBootImage());
        QVERIFY(stub.feature->defaultBackgroundImage());
        QCOMPARE(stub.feature->selectedBackgroundImage(), -1);
    }

    void backgroundChoicesStayInMemory()
    {
        Stub stub;
        QSignalSpy selected(stub.feature.get(), &IDeviceDisplay::selectedBackgroundImageChanged);
        QSignalSpy uploading(stub.feature.get(), &IDeviceDisplay::imageUploadInProgressChanged);
        stub.feature->addBackgroundImage(stub.picture("a.png", Qt::red));
        QTRY_COMPARE(stub.feature->selectedBackgroundImage(), 0);
        stub.feature->addBackgroundImage(stub.picture("b.png", Qt::blue));
        QTRY_COMPARE(stub.feature->selectedBackgroundImage(), 1);
        QVERIFY(!stub.feature->defaultBackgroundImage());
        QCOMPARE(selected.count(), 2);

        // Through the properties, as the panel writes them.
        QVERIFY(stub.feature->setProperty("selectedBackgroundImage", 0));
        QCOMPARE(stub.feature->selectedBackgroundImage(), 0);
        QVERIFY(stub.feature->setProperty("selectedBackgroundImage", 0));
        QCOMPARE(selected.count(), 3);
        QVERIFY(stub.feature->setProperty("defaultBackgroundImage", true));
        QCOMPARE(stub.feature->selectedBackgroundImage(), -1);

        Log::LogCapture capture(Severity::Error);
        QCOMPARE(stub.feature->setSelectedBackgroundImage(5).result(), false);
        QCOMPARE(stub.feature->selectedBackgroundImage(), -1);
        QCOMPARE(capture.entries().size(), size_t(1));

        // A file that does not load changes nothing.
        QSignalSpy processing(stub.feature.get(), &IDeviceDisplay::imageProcessingInProgressChanged);
        stub.feature->addBackgroundImage(QUrl::fromLocalFile(stub.folder.home() + "/missing.png"));
        QTRY_COMPARE(processing.size(), 2);
        QCOMPARE(stub.images.backgroundImages().size(), 2);
        QVERIFY(stub.feature->defaultBackgroundImage());
        QCOMPARE(uploading.count(), 0);
        QVERIFY(stub.settings.loadPerDevice(0, Settings::Category::Display).isUndefined());
    }

    void bootImageProcessingThenCustom()
    {
        Stub stub;
        QSignalSpy processing(stub.feature.get(), &IDeviceDisplay::imageProcessingInProgressChanged);
        stub.feature->addBootImage(stub.animation("a.gif", 3));
        QVERIFY(stub.feature->imageProcessingInProgress());
        QVERIFY(QTest::qWaitFor([&] { return !stub.feature->imageProcessingInProgress(); }, kWaitMs));
        QVERIFY(!stub.feature->defaultBootImage());
        QCOMPARE(processing.count(), 2);
        stub.feature->removeBootImage(0);
        QVERIFY(stub.feature->defaultBootImage());
    }
};

QTEST_MAIN(tst_DeviceDisplay_Stub)
#include "tst_DeviceDisplay_Stub.moc"
