#include "L06-device-features/FeatureLibrary/DisplayImageFormat.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

namespace {
// As the feature files declare theirs.
const Log::ModuleLogger sleepModeLogger{FeatureModuleNames::kIDeviceSleepMode};
const Log::ModuleLogger pairingLogger{FeatureModuleNames::kIPairing};
const Log::ModuleLogger deviceTimeLogger{FeatureModuleNames::kDeviceTime_Evision};
const Log::ModuleLogger helpersLogger{FeatureModuleNames::kFeatureHelpers};
} // namespace

class tst_FeatureModuleNames : public QObject
{
    Q_OBJECT
private slots:
    void recordsCarryTheModuleName()
    {
        Log::LogCapture capture;
        LOG_INFO_TO(sleepModeLogger) << "sleep";
        LOG_INFO_TO(pairingLogger) << "pairing";
        LOG_INFO_TO(deviceTimeLogger) << "time";
        LOG_ERROR_TO(helpersLogger) << "helpers";

        const auto entries = capture.entries();
        QCOMPARE(int(entries.size()), 4);
        QCOMPARE(entries[0].module, QString("IDeviceSleepMode"));
        QCOMPARE(entries[1].module, QString("IPairing"));
        // Not the class name DeviceTime_Evision.
        QCOMPARE(entries[2].module, QString("DeviceTime"));
        QCOMPARE(entries[3].module, QString("FeatureHelpers"));
    }

    void displayPicturesAreWebp()
    {
        QCOMPARE(QString(FeatureLibrary::kDisplayImageFormat), QString("webp"));
    }
};

QTEST_GUILESS_MAIN(tst_FeatureModuleNames)
#include "tst_FeatureModuleNames.moc"
