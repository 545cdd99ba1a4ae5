// The devices list model over a real devices list: virtual devices of a test
// catalogue for the selection rules, emulated keyboards found by the real
// detector for the road from a plugged device to a QML accessor, and the
// project's own virtual device.

#include "L09-devices-list-model/ListModelFeatures.h"
#include "L07-devices-factory/CatalogueFolder.h"
#include "L07-devices-factory/TestFeatures.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/IPairing.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L08-devices-collection/DevicesList.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "L09-devices-list-model/FilteredDevicesListModel.h"
#include "QmlTools/FeatureAccessor.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using ListModelFeatures::FirmwareUpdater;
using ListModelFeatures::HideDevice;
using ListModelFeatures::TestDeviceInfo;
using Role = DevicesListModel::Role;

namespace {

constexpr quint16 kKeyboardPid = 0x4002;

QByteArray virtualEntry(const char* subModel, const QByteArray& features)
{
    return R"({"id": {"type": "virtual", "data": ")" + QByteArray(subModel) + R"("}, "features": [)" + features + "]}";
}

QByteArray info(const char* name) { return R"({"name": "TestDeviceInfo_Test", "config": {"name": ")" + QByteArray(name) + R"("}})"; }

QByteArray testCatalogue()
{
    const QByteArray memory(
        R"({"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF00", "usage": "0x0001"}})");
    const QByteArray keyboard = R"({"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}}, "transports": [)"
                                + memory + "], \"features\": [" + info("Keyboard")
                                + R"(, {"name": "Reader_Test", "config": {"command": 5, "size": 8}}]})";
    return "[" + virtualEntry("Plain", info("Plain")) + ","
           + virtualEntry("Hidden", info("Hidden") + R"(, {"name": "HideDevice", "config": {"hidden": true}})") + ","
           + virtualEntry("Shown", info("Shown") + R"(, {"name": "HideDevice", "config": {"hidden": false}})") + ","
           + virtualEntry("Wireless", info("Wireless") + R"(, "FakePairingWireless")") + ","
           + virtualEntry("Updatable", info("Updatable") + R"(, "FwUpdate_Test")") + ","
           + virtualEntry("NoInfo", "") + "," + keyboard + "]";
}

// Catalogue, registry, factory, detector and devices list, with the model on
// top once createModel() ran.
class Rig
{
public:
    explicit Rig(bool projectCatalogue = false)
    {
        folder.addModel(QStringLiteral("test"), testCatalogue());
        catalogue = projectCatalogue ? std::make_unique<DevicesInfoCollection>()
                                     : std::make_unique<DevicesInfoCollection>(folder.root());
        ListModelFeatures::registerAll(registry);
        TestFeatures::registerAll(registry, journal);
        // The project's entries list the program's own features; registered
        // last, they take the names the test features share with them.
        if (projectCatalogue)
            registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
    }

    ~Rig()
    {
        model.reset();
        list.reset();
        detector.reset();
    }

    void createModel(bool enableVirtualDevice = false)
    {
        model = std::make_unique<DevicesListModel>(list.get(), enableVirtualDevice);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // "P" plain, "H" hidden on arrival, "S" shown but able to hide, "W" wireless,
    // "U" with a firmware update, "N" without information.
    bool add(const QString& kind)
    {
        static const QHash<QString, QString> subModels{{"P", "Plain"},     {"H", "Hidden"},    {"S", "Shown"},
                                                       {"W", "Wireless"},  {"U", "Updatable"}, {"N", "NoInfo"}};
        const VirtualId id{subModels.value(kind), QString::number(++m_uid), 0};
        const int before = list->devicesCount();
        list->injectVirtualDevice(id);
        if (!QTest::qWaitFor([&] { return list->devicesCount() == before + 1; }, 5000))
            return false;
        ids.append(id);
        return true;
    }

    bool remove(int row)
    {
        const int before = list->devicesCount();
        list->removeVirtualDevice(ids.takeAt(row));
        return QTest::qWaitFor([&] { return list->devicesCount() == before - 1; }, 5000);
    }

    template <class T>
    std::shared_ptr<T> feature(int row, const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(list->deviceAt(row)->getFeature(name));
    }

    // The script of a selection case: "+P" adds, "-1" removes row 1, "h1"/"s1"
    // hide and show row 1, "w1" connects row 1's wireless pairing, "c1" clicks
    // row 1, "a-"/"a+" switch automatic selection.
    bool run(const QString& script)
    {
        for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar op = step.at(0);
            const QString arg = step.mid(1);
            const int row = arg.toInt();
            bool ok = true;
            if (op == '+')
                ok = add(arg);
            else if (op == '-')
                ok = remove(row);
            else if (op == 'h' || op == 's')
                feature<HideDevice>(row, QStringLiteral("HideDevice"))->setHidden(op == 'h');
            else if (op == 'w')
                feature<FakePairingWireless>(row, QStringLiteral("IPairing_Wireless"))->setIsConnected(true);
            else if (op == 'c')
                ok = model->setData(model->index(row), true, Role::IsSelectedRole);
            else if (op == 'a')
                model->setEnableAutoSelect(arg == QLatin1String("+"));
            if (!ok)
                return false;
        }
        return true;
    }

    Log::LogCapture capture;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    TestFeatures::Journal journal;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
    std::unique_ptr<DevicesListModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QList<VirtualId> ids;

private:
    int m_uid = 0;
};

// The rows told that their isSelected changed, in order.
class SelectionSpy
{
public:
    explicit SelectionSpy(DevicesListModel* model)
        : selected(model, &DevicesListModel::selectedDeviceChanged)
        , rawSelected(model, &DevicesListModel::selectedDeviceRawChanged)
    {
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                             if (roles.contains(Role::IsSelectedRole))
                                 notifiedRows.append(topLeft.row());
                         });
    }

    QSignalSpy selected;
    QSignalSpy rawSelected;
    QList<int> notifiedRows;

private:
    QObject m_context;
};

} // namespace

class tst_DevicesListModel : public QObject
{
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<int>("selectedSignals");
        QTest::addColumn<QList<int>>("notifiedRows");

        QTest::newRow("two visible arrive") << "" << "+P +P" << 1 << 2 << QList<int>{0, 0, 1};
        QTest::newRow("hidden on arrival keeps the selection") << "+P" << "+H" << 0 << 0 << QList<int>{};
        QTest::newRow("hidden alone is not selected") << "" << "+H" << -1 << 0 << QList<int>{};
        QTest::newRow("auto-select off") << "a-" << "+P" << -1 << 0 << QList<int>{};
        QTest::newRow("auto-select off, a shown device is selected") << "a- +P +S" << "h1 s1" << 1 << 1 << QList<int>{1};
        QTest::newRow("auto-select off, a click selects") << "a- +P +P" << "c0" << 0 << 1 << QList<int>{0};
        QTest::newRow("remove the selected middle row") << "+P +P +P c1" << "-1" << 1 << 1 << QList<int>{1};
        QTest::newRow("remove the selected last row") << "+P +P +P" << "-2" << 1 << 1 << QList<int>{1};
        QTest::newRow("remove the selected last row, hidden before it")
            << "+P +H +P" << "-2" << 0 << 1 << QList<int>{0};
        QTest::newRow("remove a row before the selected one") << "+P +P +P" << "-0" << 1 << 0 << QList<int>{};
        QTest::newRow("remove a row after the selected one") << "+P +P +P c0" << "-2" << 0 << 0 << QList<int>{};
        QTest::newRow("remove the only device") << "+P" << "-0" << -1 << 1 << QList<int>{};
        QTest::newRow("remove while auto-select is off") << "+P +P a-" << "-1" << 0 << 1 << QList<int>{0};
        QTest::newRow("selected hides, next after it") << "+P +S +P c1" << "h1" << 2 << 1 << QList<int>{1, 2};
        QTest::newRow("selected hides, nearest before it") << "+P +P +S" << "h2" << 1 << 1 << QList<int>{2, 1};
        QTest::newRow("selected hides, none left") << "+S" << "h0" << -1 << 1 << QList<int>{0};
        QTest::newRow("nothing selected, a hidden one shows") << "+H" << "s0" << 0 << 1 << QList<int>{0};
        QTest::newRow("wireless partner connects") << "+P +W" << "w1" << 0 << 1 << QList<int>{1, 0};
        QTest::newRow("click the selected row") << "+P +P" << "c1" << 1 << 0 << QList<int>{};
        QTest::newRow("click another row") << "+P +P" << "c0" << 0 << 1 << QList<int>{1, 0};
    }

    void selection()
    {
        QFETCH(QString, setup);
        QFETCH(QString, action);
        QFETCH(int, selectedRow);
        QFETCH(int, selectedSignals);
        QFETCH(QList<int>, notifiedRows);

        Rig rig;
        rig.createModel();
        QVERIFY(rig.run(setup));
        SelectionSpy spy(rig.model.get());
        QVERIFY(rig.run(action));

        QCOMPARE(rig.model->selectedRow(), selectedRow);
        QCOMPARE(spy.selected.count(), selectedSignals);
        QCOMPARE(spy.rawSelected.count(), selectedSignals);
        QCOMPARE(spy.notifiedRows, notifiedRows);
        const DeviceControllerPtr expected = selectedRow >= 0 ? rig.list->deviceAt(selectedRow) : nullptr;
        QCOMPARE(rig.model->selectedDevice().lock(), expected);
        QCOMPARE(rig.model->selectedDeviceRaw(), expected.get());
        if (selectedSignals > 0)
            QCOMPARE(spy.selected.last().at(0).value<DeviceControllerWPtr>().lock(), expected);
        for (int row = 0; row < rig.model->rowCount(); ++row)
            QCOMPARE(rig.model->index(row).data(Role::IsSelectedRole).toBool(), row == selectedRow);
    }

    // A view hears of a new row before anything is said about it.
    void newRowIsInsertedBeforeItIsSelected()
    {
        Rig rig;
        rig.createModel();
        QStringList order;
        connect(rig.model.get(), &QAbstractItemModel::rowsInserted, rig.model.get(),
                [&](const QModelIndex&, int first) { order << QStringLiteral("inserted %1").arg(first); });
        connect(rig.model.get(), &DevicesListModel::selectedDeviceChanged, rig.model.get(),
                [&] { order << QStringLiteral("selected %1").arg(rig.model->selectedRow()); });
        QVERIFY(rig.run("+P +P"));
        QCOMPARE(order, (QStringList{"inserted 0", "selected 0", "inserted 1", "selected 1"}));
    }

    void existingDevicesAreReplayed()
    {
        Rig rig;
        QVERIFY(rig.run("+P +P +H"));
        rig.createModel();
        QCOMPARE(rig.model->rowCount(), 3);
        QCOMPARE(rig.model->selectedRow(), 1);
        // Their change signals are followed like those of new arrivals.
        QSignalSpy changed(rig.model.get(), &QAbstractItemModel::dataChanged);
        rig.feature<TestDeviceInfo>(0, "IDeviceInfo")->setModelName(QStringLiteral("Renamed"));
        QCOMPARE(changed.count(), 1);
    }

    void roles()
    {
        Rig rig;
        rig.createModel();
        QVERIFY(rig.run("+P +H +N"));
        const QModelIndex plain = rig.model->index(0);
        QCOMPARE(plain.data(Qt::DisplayRole).toString(), QStringLiteral("Plain"));
        QCOMPARE(plain.data(Role::ModelIconRole).toUrl(), QUrl("qrc:/devices/Plain/US/modelIcon.webp"));
        QCOMPARE(plain.data(Role::ModelPictureRole).toUrl(), QUrl("qrc:/devices/Plain/US/modelPicture.webp"));
        QCOMPARE(plain.data(Role::SideModelPictureRole).toUrl(), QUrl("qrc:/devices/Plain/US/sideModelPicture.webp"));
        QCOMPARE(plain.data(Role::LightingsModelPictureRole).toUrl(),
                 QUrl("qrc:/devices/Plain/US/lightingsModelPicture.webp"));
        QCOMPARE(plain.data(Role::ModelPictureScaleRole).toDouble(), 0.75);
        QCOMPARE(plain.data(Role::ControllerRole).value<DeviceControllerWPtr>().lock(), rig.list->deviceAt(0));
        QCOMPARE(plain.data(Role::IsSelectedRole).toBool(), false); // the last visible arrival is
        QCOMPARE(rig.model->index(2).data(Role::IsSelectedRole).toBool(), true);
        QCOMPARE(plain.data(Role::IsHiddenRole).toBool(), false);
        QCOMPARE(rig.model->index(1).data(Role::IsHiddenRole).toBool(), true);

        // Without device information: empty values and a report, never a crash.
        rig.capture.clear();
        const QModelIndex bare = rig.model->index(2);
        QVERIFY(!bare.data(Qt::DisplayRole).isValid());
        QVERIFY(!bare.data(Role::ModelPictureRole).isValid());
        QVERIFY(rig.capture.contains("Required feature \"IDeviceInfo\" is missing"));

        const QHash<int, QByteArray> names = rig.model->roleNames();
        QCOMPARE(names.size(), 9);
        QCOMPARE(names.value(0), QByteArray("modelName"));
        QCOMPARE(names.value(256), QByteArray("modelIcon"));
        QCOMPARE(names.value(261), QByteArray("controller"));
        QCOMPARE(names.value(262), QByteArray("isSelected"));
        QCOMPARE(names.value(263), QByteArray("isHidden"));
    }

    void badRequestsAreRefused()
    {
        Rig rig;
        rig.createModel();
        QVERIFY(rig.run("+P +P"));
        SelectionSpy spy(rig.model.get());

        QVERIFY(!rig.model->data(QModelIndex(), Qt::DisplayRole).isValid());
        QVERIFY(!rig.model->setData(QModelIndex(), true, Role::IsSelectedRole));
        QVERIFY(!rig.model->setData(rig.model->index(0), false, Role::IsSelectedRole));
        QVERIFY(!rig.model->setData(rig.model->index(0), QStringLiteral("x"), Role::ModelNameRole));
        QCOMPARE(rig.model->selectedRow(), 1);

        QVERIFY(!rig.model->data(rig.model->index(0), 999).isValid());
        QVERIFY(rig.capture.contains(Log::Severity::Warning, "Should not get here! (Missing switch-case?)"));
        QVERIFY(!rig.model->setData(rig.model->index(0), true, 999));

        // An index kept from before a removal points past the end.
        const QPersistentModelIndex kept = rig.model->index(1);
        const QModelIndex stale = rig.model->index(1);
        QVERIFY(rig.run("-0"));
        QVERIFY(!rig.model->data(stale, Qt::DisplayRole).isValid());
        QVERIFY(rig.capture.contains(Log::Severity::Error, "Invalid index passed!"));
        QVERIFY(!rig.model->setData(stale, true, Role::IsSelectedRole));
        QCOMPARE(spy.notifiedRows, (QList<int>{})); // nothing of this touched the selection
        Q_UNUSED(kept)
    }

    void featureChangesReachTheirRow()
    {
        Rig rig;
        rig.createModel();
        QVERIFY(rig.run("+P +P"));
        QList<QPair<int, QVector<int>>> changes;
        connect(rig.model.get(), &QAbstractItemModel::dataChanged, rig.model.get(),
                [&](const QModelIndex& topLeft, const QModelIndex&, const QVector<int>& roles) {
                    changes.append({topLeft.row(), roles});
                });
        const auto info = rig.feature<TestDeviceInfo>(1, "IDeviceInfo");
        info->setModelName(QStringLiteral("Renamed"));
        info->setLayout(QStringLiteral("DE"));
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes[0], qMakePair(1, QVector<int>{Role::ModelNameRole}));
        QCOMPARE(changes[1], qMakePair(1, QVector<int>{Role::ModelPictureRole}));
        QCOMPARE(changes[2], qMakePair(1, QVector<int>{Role::SideModelPictureRole}));
        QCOMPARE(changes[3], qMakePair(1, QVector<int>{Role::LightingsModelPictureRole}));
        QCOMPARE(rig.model->index(1).data().toString(), QStringLiteral("Renamed"));

        // The first device leaves: the second's changes now come for row 0.
        QVERIFY(rig.run("-0"));
        changes.clear();
        info->setModelName(QStringLiteral("Again"));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes[0].first, 0);

        // A device that has left is not heard of any more, though its feature lives on.
        QVERIFY(rig.run("-0"));
        changes.clear();
        info->setModelName(QStringLiteral("Gone"));
        QVERIFY(changes.isEmpty());
    }

    void autoSelectSwitchesScanning()
    {
        Rig rig;
        rig.createModel();
        QSignalSpy changed(rig.model.get(), &DevicesListModel::enableAutoSelectChanged);
        const auto pollingCalls = [&] {
            int n = 0;
            for (const Log::Entry& entry : rig.capture.entries())
                n += entry.module == QLatin1String("DevicesList") && entry.message == QLatin1String("enablePolling");
            return n;
        };
        rig.model->setEnableAutoSelect(true); // unchanged
        QCOMPARE(pollingCalls(), 0);
        rig.model->setEnableAutoSelect(false);
        QCOMPARE(pollingCalls(), 1);
        QVERIFY(rig.capture.contains("enablePolling"));
        rig.model->setEnableAutoSelect(false);
        QCOMPARE(pollingCalls(), 1);
        rig.model->setEnableAutoSelect(true);
        QCOMPARE(pollingCalls(), 2);
        QCOMPARE(changed.count(), 2);
    }

    // An update on any listed device holds the flag, whichever device is
    // selected, until its feature ends it or its device leaves.
    void fwUpdateInProgressFollowsEveryDevice()
    {
        Rig rig;
        QVERIFY(rig.run("+U"));
        const auto updater = [&](int row) { return rig.feature<FirmwareUpdater>(row, QStringLiteral("IFwUpdate")); };
        updater(0)->setUpdateInProgress(true);
        rig.createModel(); // a device listed before the model is followed too
        QVERIFY(rig.model->fwUpdateInProgress());
        QSignalSpy changed(rig.model.get(), &DevicesListModel::fwUpdateInProgressChanged);

        QVERIFY(rig.run("+U +P")); // other devices arrive; the last is selected
        QCOMPARE(rig.model->selectedRow(), 2);
        updater(1)->setUpdateInProgress(true);
        updater(0)->setUpdateInProgress(false);
        QVERIFY(rig.model->fwUpdateInProgress());
        QCOMPARE(changed.count(), 0);

        // The updating device leaves in the middle of its update.
        const auto gone = updater(1);
        QVERIFY(rig.run("-1"));
        QVERIFY(!rig.model->fwUpdateInProgress());
        gone->setUpdateInProgress(false);
        gone->setUpdateInProgress(true);
        QVERIFY(!rig.model->fwUpdateInProgress());

        updater(0)->setUpdateInProgress(true);
        QVERIFY(rig.model->fwUpdateInProgress());
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toBool(), true);
    }

    void filteredViewLeavesHiddenRowsOut()
    {
        Rig rig;
        rig.createModel();
        QVERIFY(rig.run("+P +S +P h1"));
        FilteredDevicesListModel filtered;
        filtered.setSourceModel(rig.model.get());
        QAbstractItemModelTester tester(&filtered, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(filtered.rowCount(), 2);
        QCOMPARE(filtered.index(1, 0).data().toString(), QStringLiteral("Plain"));

        // A click on the view's second row selects the source's third.
        QVERIFY(rig.run("c0"));
        QVERIFY(filtered.setData(filtered.index(1, 0), true, Role::IsSelectedRole));
        QCOMPARE(rig.model->selectedRow(), 2);

        QVERIFY(rig.run("s1"));
        QCOMPARE(filtered.rowCount(), 3);
        QVERIFY(rig.run("h1"));
        QCOMPARE(filtered.rowCount(), 2);
        // Arrivals and departures go through as well.
        QVERIFY(rig.run("+H +P -0"));
        QCOMPARE(filtered.rowCount(), 2);
    }

    // A plugged keyboard found by the detector, built by the factory over the
    // emulator, selected by the model and reached through an accessor that
    // offers its feature only once the feature has read its device.
    void emulatedKeyboardsThroughTheAccessor()
    {
        Rig rig;
        rig.createModel();
        FeatureAccessor accessor;
        accessor.setFeatureName(QStringLiteral("Reader_Test"));
        connect(rig.model.get(), &DevicesListModel::selectedDeviceChanged, &accessor, &FeatureAccessor::setController);
        QSignalSpy featureChanged(&accessor, &FeatureAccessor::featureChanged);

        const auto keyboard = [&](const QString& container) {
            Emu::EvisionTableDevice::Options options;
            options.vendorId = VendorIds::kMaker;
            options.productId = kKeyboardPid;
            options.containerId = container;
            auto device = std::make_unique<Emu::EvisionTableDevice>(rig.hid, "/dev/hidraw-" + container.toLatin1(),
                                                                    options);
            device->setTable(0x05, QByteArray::fromHex("0102030405060708"));
            return device;
        };
        rig.detector->enablePolling(true);
        auto first = keyboard(QStringLiteral("one"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 1; }, 5000));
        QCOMPARE(rig.model->selectedRow(), 0);
        QCOMPARE(rig.model->index(0).data().toString(), QStringLiteral("Keyboard"));
        QVERIFY(QTest::qWaitFor([&] { return accessor.feature() != nullptr; }, 5000));
        QObject* firstFeature = accessor.feature();

        auto second = keyboard(QStringLiteral("two"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 2; }, 5000));
        QCOMPARE(rig.model->selectedRow(), 1);
        QVERIFY(QTest::qWaitFor([&] { return accessor.feature() != nullptr && accessor.feature() != firstFeature; },
                                5000));

        // The selected keyboard is unplugged: the first is selected again.
        rig.hid.unplugContainer(QStringLiteral("two"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 1; }, 5000));
        QCOMPARE(rig.model->selectedRow(), 0);
        QCOMPARE(accessor.feature(), firstFeature);

        rig.hid.unplugContainer(QStringLiteral("one"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 0; }, 5000));
        QCOMPARE(rig.model->selectedRow(), -1);
        QVERIFY(!accessor.feature());
        QVERIFY(featureChanged.count() >= 4);
    }

    // The project's own catalogue and its virtual device, as the interface adds
    // and removes it.
    void projectVirtualDevice()
    {
        Rig rig(true);
        rig.createModel(true);
        QVERIFY(rig.model->enableVirtualDevice());
        rig.model->injectVirtualDevice(QStringLiteral("Demo"), QStringLiteral("Demo"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 1; }, 5000));
        QCOMPARE(rig.model->selectedRow(), 0);
        // Its device information names it and points at its picture in the assets pack.
        const QModelIndex demo = rig.model->index(0);
        QCOMPARE(demo.data(Role::ModelNameRole).toString(), QStringLiteral("Demo Keyboard"));
        const QUrl picture = demo.data(Role::ModelPictureRole).toUrl();
        QCOMPARE(picture, QUrl("qrc:/devices-info-collection/devices/Demo/ANSI-US/modelPicture.webp"));
        QVERIFY(QFile::exists(QLatin1Char(':') + picture.path()));
        QCOMPARE(demo.data(Role::ModelPictureScaleRole).toDouble(), 0.9);
        rig.model->removeVirtualDevice(QStringLiteral("Demo"), QStringLiteral("Demo"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 0; }, 5000));
        QCOMPARE(rig.model->selectedRow(), -1);
    }

    // The catalogue's mouse seen through its receiver: the receiver's entry
    // tells the user to use the cable. While the two are not linked both stay
    // listed, so that the receiver's settings can pair them; once linked, the
    // cabled mouse leaves the list (its pairing feature's isConnected).
    void projectReceiverAndItsCabledMouse()
    {
        Rig rig(true);
        rig.createModel();
        auto plug = [&](quint16 pid, const QString& container) {
            rig.hid.addInterface(FakeHid::interfaceInfo("/dev/hidraw-" + container.toLatin1(), VendorIds::kMaker, pid, 1,
                                                        0xFFA0, 0x0002, 0x0103),
                                 container);
        };
        rig.detector->enablePolling(true);
        plug(0x4041, QStringLiteral("receiver"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 1; }, 5000));
        const QModelIndex receiver = rig.model->index(0);
        QCOMPARE(receiver.data(Role::ModelNameRole).toString(), QStringLiteral("B7 Receiver"));
        const DeviceControllerPtr controller = receiver.data(Role::ControllerRole).value<DeviceControllerWPtr>().lock();
        const IDeviceFeaturePtr texts = controller->getFeature(QStringLiteral("DeviceInfoText"));
        QCOMPARE(texts->property("deviceText").toString(), QStringLiteral("Please connect the B7\nvia USB cable to configure it."));
        QVERIFY(texts->property("panelText").toString().startsWith(QStringLiteral("The dongle provides wireless connectivity")));
        QTRY_COMPARE(rig.model->selectedRow(), 0);

        plug(0x4040, QStringLiteral("mouse"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 2; }, 5000));
        QCOMPARE(rig.model->selectedRow(), 1);
        QCOMPARE(rig.model->index(0).data(Role::IsHiddenRole).toBool(), false);
        QCOMPARE(rig.model->index(1).data(Role::IsHiddenRole).toBool(), false);

        // Linked: the receiver serves the mouse, which leaves the list.
        const DeviceControllerPtr mouse = rig.model->index(1).data(Role::ControllerRole).value<DeviceControllerWPtr>().lock();
        mouse->getFeature<IPairing>()->setIsConnected(true);
        QTRY_COMPARE(rig.model->index(1).data(Role::IsHiddenRole).toBool(), true);
        QTRY_COMPARE(rig.model->selectedRow(), 0);

        rig.hid.unplugContainer(QStringLiteral("mouse"));
        QVERIFY(QTest::qWaitFor([&] { return rig.model->rowCount() == 1; }, 5000));
        QTRY_COMPARE(rig.model->selectedRow(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_DevicesListModel)
#include "tst_DevicesListModel.moc"
