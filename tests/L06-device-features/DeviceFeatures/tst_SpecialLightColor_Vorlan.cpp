// The logo and dongle colours against the emulated keyboard set: the colour
// command, its retries, changes that overtake a retrying write, and the wait
// for the dongle's link.

#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColor_Vorlan.h"

#include "L04-protocol/Evision/TableRig.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakePairingDongle.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Log::Severity;
using Refusal = Emu::EvisionTableDevice::Refusal;

namespace {

constexpr UniqueDeviceId kUid = 0x2151;
constexpr quint8 kColors = 0x7A;
constexpr std::chrono::milliseconds kRetryDelay{80};

// The maker's keyboard set: checksummed packets, as its protocol options say.
Emu::EvisionTableDevice::Options keyboardSet()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.requireChecksum = true;
    options.traceWriteForms = true;
    return options;
}

struct KeyboardSet
{
    enum class Dongle { None, Connected, Disconnected };

    explicit KeyboardSet(Dongle dongleState = Dongle::None, bool withUid = true) : table(keyboardSet())
    {
        if (withUid) {
            uid = device.add<FakeDeviceUid>();
            uid->setUid(kUid);
        }
        if (dongleState != Dongle::None) {
            dongle = device.add<FakePairingDongle>();
            dongle->setAvailable(true);
            dongle->setIsConnected(dongleState == Dongle::Connected);
        }
        colors = device.add<SpecialLightColor_Vorlan>(QJsonValue(), QList<std::any>{std::any(table.memory)});
        colors->setRetryDelay(kRetryDelay);
        device.complete();
    }

    void makeReady()
    {
        uid->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(colors->available(), 3000);
    }

    Emu::EvisionTableDevice& emu() { return table.device; }
    QByteArray written() { return emu().table(kColors).left(8); }
    int attempts() { return emu().trace().filter(QRegularExpression("^[PX] 7a")).size(); }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakePairingDongle> dongle;
    std::shared_ptr<SpecialLightColor_Vorlan> colors;
};

} // namespace

class tst_SpecialLightColor_Vorlan : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ProfilesController> m_profiles;

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        m_profiles = std::make_unique<ProfilesController>();
    }
    void cleanup()
    {
        m_profiles.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void storedColoursAreWrittenPlainlyAtInitialisation()
    {
        KeyboardSet set;
        set.makeReady();
        QCOMPARE(set.emu().trace(), QStringList{"P 7a 0+8"});
        QCOMPARE(set.written(), QByteArray::fromHex("01FF8C0001FF8C00"));
        QVERIFY(set.emu().packets().at(0).checksumValid);
        QVERIFY(set.emu().refusals().isEmpty());
    }

    void changesStoreSignalAndWrite()
    {
        KeyboardSet set;
        set.makeReady();
        set.emu().clearTrace();
        QSignalSpy logo(set.colors.get(), &SpecialLightColor_Vorlan::logoColorChanged);
        QSignalSpy dongle(set.colors.get(), &SpecialLightColor_Vorlan::dongleColorChanged);

        set.colors->setLogoColor(QColor(255, 140, 0));
        QTest::qWait(30);
        QCOMPARE(set.emu().trace(), QStringList());
        QCOMPARE(logo.count(), 0);

        set.colors->setLogoColor(QColor(255, 0, 0, 10));
        set.colors->setDongleColor(QColor::fromHsv(240, 255, 255, 128));
        QCOMPARE(logo.count(), 1);
        QCOMPARE(dongle.count(), 1);
        QTRY_COMPARE(set.written(), QByteArray::fromHex("01FF0000010000FF"));
        SpecialLightColorSettings stored;
        JsonSerialization::readVersioned(m_profiles->loadPerDevice(kUid, Settings::Category::SpecialLightColor),
                                         stored, true);
        QCOMPARE(stored.logoColor, QColor(255, 0, 0, 10));
        QCOMPARE(stored.dongleColor, QColor::fromHsv(240, 255, 255, 128));
    }

    // Refused twice (each attempt is the write and its one resend): three attempts, then available.
    void refusedWritesAreRetried()
    {
        KeyboardSet set;
        Log::LogCapture capture;
        set.emu().refuseNext(kColors, 4);
        QElapsedTimer timer;
        timer.start();
        set.makeReady();
        QVERIFY(timer.elapsed() >= 2 * kRetryDelay.count());
        QCOMPARE(set.emu().trace().filter("X 7a").size(), 4);
        QCOMPARE(set.emu().trace().filter("P 7a").size(), 1);
        QCOMPARE(capture.count("SpecialLightColor_Vorlan::writeColors"), 2);

        // Never confirmed: three attempts, the failure logged, the feature stays as it was.
        KeyboardSet failing;
        failing.emu().refuseCommand(kColors, Refusal::WrongReply);
        failing.uid->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains(Severity::Error, "Failed to initialize SpecialLightColor_Vorlan: "),
                                 5000);
        QCOMPARE(failing.emu().trace().filter("X 7a").size(), 6);
        QVERIFY(!failing.colors->available());
        QTest::qWait(3 * int(kRetryDelay.count()));
        QCOMPARE(failing.emu().trace().filter("X 7a").size(), 6);
    }

    void aNewerChangeAbandonsTheRetryingWrite()
    {
        KeyboardSet set;
        set.makeReady();
        set.emu().clearTrace();
        set.emu().refuseCommand(kColors, Refusal::WrongReply);
        Log::LogCapture capture;
        set.colors->setLogoColor(Qt::red);
        QTRY_COMPARE(set.emu().trace().size(), 2); // the first attempt has failed

        set.colors->setDongleColor(Qt::blue);
        QCOMPARE(capture.count("Cancel running special light color write future"), 1);
        set.emu().refuseCommand(kColors, Refusal::None);
        QTRY_COMPARE(set.written(), QByteArray::fromHex("01FF0000010000FF"));
        // Only the newest write goes on: nothing follows its success.
        const int writes = set.emu().trace().size();
        QTest::qWait(4 * int(kRetryDelay.count()));
        QCOMPARE(set.emu().trace().size(), writes);
        QCOMPARE(capture.count("Cancel running special light color write future"), 1);
    }

    void aSoftwareProfileSwitchWritesNothing()
    {
        KeyboardSet set;
        set.makeReady();
        set.colors->setLogoColor(Qt::green);
        QTRY_COMPARE(set.written(), QByteArray::fromHex("0100FF0001FF8C00"));
        set.emu().clearTrace();
        m_profiles->createProfile(ProfileInfo{"Second", QString(), {}, false});
        QTest::qWait(50);
        QCOMPARE(set.emu().trace(), QStringList());
        QCOMPARE(set.colors->logoColor(), QColor(Qt::green));
    }

    void waitsForTheDongleLink()
    {
        KeyboardSet set(KeyboardSet::Dongle::Disconnected);
        set.uid->setAvailable(true);
        QTest::qWait(50);
        QVERIFY(!set.colors->available());
        QCOMPARE(set.emu().trace(), QStringList());

        set.dongle->setIsConnected(true);
        QTRY_VERIFY(set.colors->available());
        QCOMPARE(set.emu().trace(), QStringList{"P 7a 0+8"});

        set.dongle->setIsConnected(false);
        QVERIFY(!set.colors->available());
    }

    void withoutIdentityStaysUnavailable()
    {
        Log::LogCapture capture;
        KeyboardSet set(KeyboardSet::Dongle::None, false);
        QTRY_VERIFY(capture.contains(Severity::Warning, "IDeviceUid is missing"));
        QTest::qWait(30);
        QVERIFY(!set.colors->available());
        QCOMPARE(set.emu().trace(), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_SpecialLightColor_Vorlan)
#include "tst_SpecialLightColor_Vorlan.moc"
