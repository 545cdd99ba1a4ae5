// The pairing module end to end: emulated K87W keyboards and D87 dongles (and a
// gaming-brand B7 with its B7D) found by the real detector, built from the
// project's catalogue by the real factory with their real features, coupled and
// paired by the module through the pairing controllers or queues and back from
// the emulated radio.

#include "L07-devices-factory/CatalogueFolder.h"
#include "Settings/SettingsTestStore.h"

#include "Brask/BraskWirelessSet.h"
#include "Evision/EvisionPairingRadio.h"
#include "Evision/EvisionWirelessDevice.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"
#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Evision.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "PairingModule/PairingModule.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace std::chrono_literals;
using Log::Severity;

namespace {

using Emulated = Emu::EvisionWirelessDevice;
constexpr quint16 kKeyboardPid = Emulated::kKeyboardPid; // K87W
constexpr quint16 kDonglePid = Emulated::kDonglePid;     // D87

// The services as the program builds them, over the fake backend; the module
// after the list, the list model after the module.
struct Rig
{
    explicit Rig(const QByteArray& testCatalogue = {})
    {
        settings.start();
        if (!testCatalogue.isEmpty())
            folder.addModel(QStringLiteral("test"), testCatalogue);
        catalogue = testCatalogue.isEmpty() ? std::make_unique<DevicesInfoCollection>()
                                            : std::make_unique<DevicesInfoCollection>(folder.root());
        registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
        module = std::make_unique<PairingModule>(list.get());
        model = std::make_unique<DevicesListModel>(list.get(), false);
        list->enablePolling(true);
    }

    ~Rig()
    {
        model.reset();
        module.reset();
        list.reset();
        detector.reset();
        settings.stop();
    }

    Emulated& plug(const QString& name, quint16 pid)
    {
        auto& device = emulated[name] = std::make_unique<Emulated>(
            hid, name, pid == kDonglePid ? Emulated::Kind::Dongle : Emulated::Kind::Keyboard);
        const int count = list->devicesCount() + 1;
        if (!QTest::qWaitFor([&] { return list->devicesCount() == count; }, 5000))
            qWarning("%s did not arrive", qPrintable(name));
        controllers[name] = list->deviceAt(count - 1);
        return *device;
    }

    void unplug(const QString& name)
    {
        const int count = list->devicesCount() - 1;
        emulated.at(name)->unplug();
        if (!QTest::qWaitFor([&] { return list->devicesCount() == count; }, 5000))
            qWarning("%s did not leave", qPrintable(name));
        controllers.erase(name);
    }

    // "first,second" of each couple, by device name, in the order they were formed.
    QStringList couples() const
    {
        QStringList result;
        for (const auto& context : module->contexts()) {
            const auto [first, second] = context->devices();
            result << nameOf(first.get()) + "," + nameOf(second.get());
        }
        return result;
    }

    QString nameOf(const DeviceController* controller) const
    {
        for (const auto& [name, each] : controllers) {
            if (each.get() == controller)
                return name;
        }
        return QStringLiteral("?");
    }

    std::shared_ptr<IPairing> pairing(const QString& name) const
    {
        return controllers.at(name)->getFeature<IPairing>();
    }

    bool isHidden(const QString& name) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (index.data(DevicesListModel::ControllerRole).value<DeviceControllerWPtr>().lock() == controllers.at(name))
                return index.data(DevicesListModel::IsHiddenRole).toBool();
        }
        return false;
    }

    Log::LogCapture capture;
    SettingsTestStore settings;
    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator serial;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
    std::unique_ptr<PairingModule> module;
    std::unique_ptr<DevicesListModel> model;
    std::map<QString, std::unique_ptr<Emulated>> emulated;
    std::map<QString, DeviceControllerPtr> controllers;
};

} // namespace

class tst_PairingModule : public QObject
{
    Q_OBJECT

private slots:
    // Devices named "kb…" are K87W keyboards, "dongle" the D87.
    void couplingFollowsArrivalAndRemoval_data()
    {
        QTest::addColumn<QStringList>("arrivals");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("couples");
        QTest::addColumn<bool>("oneDeviceToPair");
        QTest::newRow("keyboard, then dongle") << QStringList{"kb1", "dongle"} << "" << QStringList{"dongle,kb1"} << true;
        QTest::newRow("dongle, then keyboard") << QStringList{"dongle", "kb1"} << "" << QStringList{"kb1,dongle"} << true;
        QTest::newRow("two keyboards: the first listed")
            << QStringList{"kb1", "kb2", "dongle"} << "" << QStringList{"dongle,kb1"} << false;
        QTest::newRow("a keyboard after the couple stays alone")
            << QStringList{"kb1", "dongle", "kb2"} << "" << QStringList{"dongle,kb1"} << false;
        QTest::newRow("coupled keyboard leaves: the other takes its place")
            << QStringList{"kb1", "dongle", "kb2"} << "kb1" << QStringList{"dongle,kb2"} << true;
        QTest::newRow("free keyboard leaves") << QStringList{"kb1", "dongle", "kb2"} << "kb2"
                                              << QStringList{"dongle,kb1"} << true;
        QTest::newRow("dongle leaves") << QStringList{"kb1", "kb2", "dongle"} << "dongle" << QStringList{} << false;
    }
    void couplingFollowsArrivalAndRemoval()
    {
        QFETCH(QStringList, arrivals);
        QFETCH(QString, removed);
        QFETCH(QStringList, couples);
        QFETCH(bool, oneDeviceToPair);
        Rig rig;
        for (const QString& name : arrivals)
            rig.plug(name, name == QLatin1String("dongle") ? kDonglePid : kKeyboardPid);
        QSignalSpy current(rig.module.get(), &PairingModule::currentContextChanged);
        if (!removed.isEmpty())
            rig.unplug(removed);
        QCOMPARE(rig.couples(), couples);
        if (!removed.isEmpty())
            QVERIFY(!current.isEmpty());

        // The dongle when it is there: the couple it is in, if any.
        const auto dongle = rig.controllers.find(QStringLiteral("dongle"));
        rig.module->setSelectedDevice(dongle != rig.controllers.end() ? dongle->second
                                                                       : rig.controllers.begin()->second);
        QCOMPARE(rig.module->oneDeviceToPair(), oneDeviceToPair);
        // Both features of a couple are ready to pair, also after the couple changed;
        // a device without a couple is not.
        for (const auto& [name, controller] : rig.controllers) {
            const bool coupled = couples.join(',').split(',').contains(name);
            QCOMPARE(rig.pairing(name)->isReadyToPair(), coupled);
        }
    }

    void pairingLinksKeyboardAndDongle()
    {
        Rig rig;
        Emulated& keyboard = rig.plug("kb1", kKeyboardPid);
        // The couple forms after the selection; its pairing state still reaches the interface.
        rig.module->setSelectedDevice(rig.controllers.at("kb1"));
        Emulated& dongle = rig.plug("dongle", kDonglePid);
        Emu::EvisionPairingRadio radio(keyboard.pairing(), dongle.pairing(), dongle.tables(), &keyboard.tables());
        QCOMPARE(rig.couples(), QStringList{"dongle,kb1"});
        QVERIFY(rig.module->oneDeviceToPair());

        const auto donglePairing = rig.pairing("dongle");
        const auto keyboardPairing = rig.pairing("kb1");
        QTRY_VERIFY(donglePairing->available());
        QVERIFY(!donglePairing->isConnected() && !keyboardPairing->isConnected());
        QVERIFY(!rig.isHidden("kb1"));
        // The dongle's features that follow the link wait for it.
        const auto dongleClock = rig.controllers.at("dongle")->getFeature(QStringLiteral("DeviceTime_Evision"));
        QVERIFY(dongleClock && !dongleClock->available());

        QSignalSpy progress(rig.module.get(), &PairingModule::pairInProgressChanged);
        QSignalSpy success(rig.module.get(), &PairingModule::pairSuccess);
        QSignalSpy failure(rig.module.get(), &PairingModule::pairFailed);
        rig.module->pair();
        QVERIFY(rig.module->pairInProgress());
        rig.module->pair(); // ignored while the couple pairs
        QVERIFY(rig.capture.contains(Severity::Info, "Pairing already in progress"));
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 8000); // the real 3000 ms time-outs
        QVERIFY(failure.isEmpty());
        QVERIFY(!rig.module->pairInProgress());
        QVERIFY(progress.count() >= 2);
        QCOMPARE(keyboard.pairing().commands(), (QStringList{"EP 01", "N 21"}));
        QCOMPARE(dongle.pairing().commands(), (QStringList{"EP 01", "N 20", "N 21"}));
        QVERIFY(rig.capture.contains(Severity::Info, "Pairing has been successfully completed."));

        // The dongle reads the link; the keyboard follows and leaves the list the interface shows.
        QTRY_VERIFY_WITH_TIMEOUT(donglePairing->isConnected(), 3000);
        QVERIFY(keyboardPairing->isConnected());
        QTRY_VERIFY(rig.isHidden("kb1"));
        QTRY_VERIFY_WITH_TIMEOUT(dongleClock->available(), 3000);
    }

    void unansweredDonglePrepareFailsThePairing()
    {
        Rig rig;
        rig.plug("kb1", kKeyboardPid);
        Emulated& dongle = rig.plug("dongle", kDonglePid);
        dongle.tables().injectFault(FakeHid::Fault::DropReply, 1, [](const QByteArray& r) { return Emu::EvisionPairingFirmware::isNormalCommand(r, 0x20); });
        rig.module->setSelectedDevice(rig.controllers.at("dongle"));
        QSignalSpy failure(rig.module.get(), &PairingModule::pairFailed);
        rig.module->pair();
        QTRY_COMPARE_WITH_TIMEOUT(failure.count(), 1, 12000);
        QVERIFY(rig.capture.contains(Severity::Error, "Prepare dongle for pairing failed"));
        QVERIFY(rig.capture.contains(Severity::Error, "Failed to pair devices"));
        QVERIFY(!rig.module->pairInProgress());
    }

    void unpluggedKeyboardEndsThePairing()
    {
        Rig rig;
        rig.plug("kb1", kKeyboardPid);
        rig.plug("dongle", kDonglePid);
        rig.module->setSelectedDevice(rig.controllers.at("dongle"));
        QSignalSpy failure(rig.module.get(), &PairingModule::pairFailed);
        QSignalSpy success(rig.module.get(), &PairingModule::pairSuccess);
        // The keyboard takes the pairing's first request that it answers, but is
        // unplugged before it does: no step can finish, or fail, first.
        rig.emulated.at("kb1")->tables().holdReplies(
            [](const QByteArray& r) { return Emu::EvisionPairingFirmware::isNormalCommand(r, 0x21); });
        rig.module->pair();
        QVERIFY(rig.module->pairInProgress());
        QTRY_VERIFY(rig.emulated.at("kb1")->tables().heldRequests() > 0);
        rig.unplug("kb1");
        QTRY_COMPARE(failure.count(), 1);
        QVERIFY(success.isEmpty());
        QVERIFY(rig.capture.contains(Severity::Error, "Failed to pair devices"));
        QVERIFY(!rig.capture.contains(Severity::Error, "for pairing failed"));
        QVERIFY(!rig.module->pairInProgress());
        QVERIFY(rig.couples().isEmpty());
    }

    void selectionWithoutACouple()
    {
        Rig rig;
        rig.plug("kb1", kKeyboardPid);
        QSignalSpy selected(rig.module.get(), &PairingModule::selectedDeviceChanged);
        QSignalSpy failure(rig.module.get(), &PairingModule::pairFailed);
        rig.module->setSelectedDevice(rig.controllers.at("kb1"));
        rig.module->setSelectedDevice(rig.controllers.at("kb1")); // the same again: nothing
        QCOMPARE(selected.count(), 1);
        QVERIFY(!rig.module->oneDeviceToPair() && !rig.module->pairInProgress());
        rig.module->pair();
        QCOMPARE(failure.count(), 1);
        QVERIFY(rig.capture.contains(Severity::Warning, "Nothing to pair"));
        // Removing the selected device clears the selection.
        rig.unplug("kb1");
        QCOMPARE(selected.count(), 2);
        QVERIFY(rig.module->selectedDevice().expired());
    }

    // A B7 and its B7D get the gaming-brand couple; the module pairs them
    // through their queues, and the mouse then leaves the list.
    void gamingBrandCouplePairs()
    {
        Rig rig;
        Emu::BraskWirelessSet set(rig.hid, Emu::BraskMouseFirmware::kWifi);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 2; }, 5000));
        QCOMPARE(rig.module->contexts().size(), 1);
        const auto context = rig.module->contexts().constFirst();
        QVERIFY(qobject_cast<PairingContext_Brask*>(context.get()));
        const auto [first, second] = context->devices();
        const DeviceControllerPtr dongle = first->hasFeature(QStringLiteral("IPairing_Dongle")) ? first : second;
        const DeviceControllerPtr mouse = dongle == first ? second : first;
        rig.controllers["dongle"] = dongle;
        rig.controllers["mouse"] = mouse;
        rig.module->setSelectedDevice(dongle);
        QVERIFY(rig.module->oneDeviceToPair());
        // Ready once the mouse has read its Wifi mode (polled every 1.5 s).
        QTRY_VERIFY_WITH_TIMEOUT(rig.pairing("dongle")->isReadyToPair(), 5000);
        QVERIFY(!rig.pairing("dongle")->isConnected());

        QSignalSpy success(rig.module.get(), &PairingModule::pairSuccess);
        rig.module->pair();
        QVERIFY(rig.module->pairInProgress());
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 5000);
        QVERIFY(!rig.module->pairInProgress());
        QCOMPARE(set.radio.acknowledgements(), (QStringList{"mouse", "dongle"}));
        QTRY_VERIFY(rig.pairing("dongle")->isConnected());
        QVERIFY(rig.pairing("mouse")->isConnected());
        QTRY_VERIFY(rig.isHidden("mouse"));
        QVERIFY(!rig.isHidden("dongle"));
        rig.controllers.clear();
        rig.hid.unplugContainer(QStringLiteral("b7"));
        rig.hid.unplugContainer(QStringLiteral("b7d"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 0; }, 5000));
    }

    // The dongle is unplugged and plugged in again while the mouse stays on its
    // cable in its Wifi mode: the new couple is ready at once, from the mode the
    // mouse is in (which does not change again), and pairs.
    void replugedGamingBrandDonglePairsAgain()
    {
        Rig rig;
        Emu::BraskWirelessSet set(rig.hid, Emu::BraskMouseFirmware::kWifi);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 2; }, 5000));
        const auto dongle = [&rig]() -> DeviceControllerPtr {
            for (const DeviceControllerPtr& device : rig.list->devices()) {
                if (device->hasFeature(QStringLiteral("IPairing_Dongle")))
                    return device;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(dongle()->getFeature<IPairing>()->isReadyToPair(), 5000);

        rig.hid.unplugContainer(QStringLiteral("b7d"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        QVERIFY(rig.module->contexts().isEmpty());
        set.dongleDevice.replug();
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 2; }, 5000));
        QCOMPARE(rig.module->contexts().size(), 1);
        QVERIFY(dongle()->getFeature<IPairing>()->isReadyToPair());

        rig.module->setSelectedDevice(dongle());
        QSignalSpy success(rig.module.get(), &PairingModule::pairSuccess);
        rig.module->pair();
        QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 5000);
        QCOMPARE(set.radio.acknowledgements(), (QStringList{"mouse", "dongle"}));
        rig.hid.unplugContainer(QStringLiteral("b7"));
        rig.hid.unplugContainer(QStringLiteral("b7d"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 0; }, 5000));
    }

    void pairingSectionCanBeHiddenInTheCatalogue()
    {
        Rig rig(R"([{"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4012"}},
            "transports": [{"types": ["usb-endpoint-vorlan", "usb-endpoint-pair"],
                            "data": {"interfaceNum": 2, "usagePage": "0xFF13", "usage": "0x0001"}}],
            "features": [{"name": "Pairing_Wireless_Evision",
                          "config": {"pairingDevicePid": "0x4014", "isPairingVisible": false}}]}])");
        rig.plug("kb1", kKeyboardPid);
        const auto pairing = rig.pairing("kb1");
        QVERIFY(pairing && !pairing->isPairingVisible());
        QCOMPARE(pairing->pairingDevicePid(), quint16(kDonglePid));
    }
};

QTEST_GUILESS_MAIN(tst_PairingModule)
#include "tst_PairingModule.moc"
