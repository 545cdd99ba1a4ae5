// The SOCD list model over the real SOCD_Vorlan feature and the emulated
// keyboard: rows, selection, locked and current keys, and what the model
// announces when pairs, the layer or the layout change.

#include "L09-socd-list-model/SOCDListModel.h"

#include "DeviceKeys/Tools.h"
#include "L06-device-features/DeviceFeatures/SOCD/SocdRig.h"
#include "kits/log/LogPipeline.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace SocdTest;
using Layers = LayersParameters::Layers;
using Log::Severity;
using Keys = QVector<DeviceKeys::Key>;

namespace {

using Role = SOCDListModel::Roles;

// A started keyboard whose active layer holds the given pairs, shown by a model.
struct ModelRig
{
    explicit ModelRig(const QList<SOCDPair>& pairs)
    {
        profiles.storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, pairs)));
        rig = std::make_unique<SocdRig>();
    }

    bool start()
    {
        if (!rig->start())
            return false;
        model.setCurrentDevice(rig->device.controller());
        return model.rowCount() == rig->feature->pairCount();
    }

    QVariant at(int row, int role) const { return model.data(model.index(row), role); }

    Profiles profiles;
    DeviceKeys::Tools tools;
    std::unique_ptr<SocdRig> rig;
    SOCDListModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

SOCDPair keys(Key first, Key second)
{
    return pair(SOCDPair::Last, first, second);
}

} // namespace

class tst_SOCDListModel : public QObject
{
    Q_OBJECT

private slots:
    void inactiveModelIsEmpty_data()
    {
        QTest::addColumn<int>("device");
        QTest::newRow("no device") << 0;
        QTest::newRow("device without SOCD") << 1;
        QTest::newRow("SOCD not available yet") << 2;
    }

    void inactiveModelIsEmpty()
    {
        QFETCH(int, device);
        Profiles profiles;
        SocdRig rig;
        FakeDevice plain;
        plain.addIdentity();
        SOCDListModel model;
        if (device == 1)
            model.setCurrentDevice(plain.controller());
        else if (device == 2)
            model.setCurrentDevice(rig.device.controller());
        Log::LogCapture capture;
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.selectedIndex(), -1);
        QCOMPARE(model.currentFirstKey(), Key::Key_Unknown);
        QCOMPARE(model.currentSecondKey(), Key::Key_Unknown);
        QVERIFY(model.lockedKeys().isEmpty());
        QVERIFY(!model.append());
        QVERIFY(capture.contains(Severity::Error, "SOCD feature is not active"));
    }

    void followsTheFeatureBecomingAvailable()
    {
        Profiles profiles;
        DeviceKeys::Tools tools;
        SocdRig rig;
        SOCDListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCurrentDevice(rig.device.controller());
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(rig.start());
        // The defaults: (A, D), later input first; the first row is selected.
        QTRY_COMPARE(model.rowCount(), 1);
        QCOMPARE(model.selectedIndex(), 0);
        QCOMPARE(model.currentFirstKey(), Key::Key_A);
        QCOMPARE(model.currentSecondKey(), Key::Key_D);
        QCOMPARE(model.lockedKeys(), (Keys{Key::Key_A, Key::Key_D}));
        QCOMPARE(model.data(model.index(0), Role::FirstKeyNameRole), QVariant("A"));
        QCOMPARE(model.data(model.index(0), Role::ItemModeRole), QVariant("Later input priority"));
        QCOMPARE(model.flags(model.index(0)) & Qt::ItemIsEditable, Qt::ItemIsEditable);
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    }

    void appendSelectsTheNewRowUpToTheLimit()
    {
        ModelRig m({keys(Key::Key_A, Key::Key_D)});
        QVERIFY(m.start());
        QSignalSpy selected(&m.model, &SOCDListModel::selectedIndexChanged);
        QVERIFY(m.model.append());
        QCOMPARE(m.model.rowCount(), 2);
        QCOMPARE(m.model.selectedIndex(), 1);
        QCOMPARE(m.at(1, Role::ItemModeRole), QVariant("Later input priority"));
        QCOMPARE(m.at(1, Role::FirstKeyNameRole), QVariant(""));
        QCOMPARE(m.at(1, Role::ModeRole).value<SOCDPair::Mode>(), SOCDPair::Last);
        QCOMPARE(m.model.currentFirstKey(), Key::Key_Unknown);
        QCOMPARE(m.model.lockedKeys(), (Keys{Key::Key_A, Key::Key_D}));
        while (m.model.rowCount() < 5)
            QVERIFY(m.model.append());
        Log::LogCapture capture;
        QVERIFY(!m.model.append());
        QVERIFY(capture.contains(Severity::Warning, "Maximum SOCD pairs reached"));
        QCOMPARE(m.model.rowCount(), 5);
    }

    void removeKeepsTheSelection_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        QTest::newRow("selected last row") << 3 << 2 << 2 << 1;
        QTest::newRow("row above the selection") << 3 << 2 << 0 << 1;
        QTest::newRow("row below the selection") << 3 << 0 << 2 << 0;
        QTest::newRow("selected middle row") << 3 << 1 << 1 << 1;
        QTest::newRow("only row") << 1 << 0 << 0 << -1;
    }

    void removeKeepsTheSelection()
    {
        QFETCH(int, rows);
        QFETCH(int, selected);
        QFETCH(int, removed);
        QFETCH(int, expected);
        const QList<SOCDPair> all{keys(Key::Key_A, Key::Key_D), keys(Key::Key_W, Key::Key_S),
                                  keys(Key::Key_Q, Key::Key_E)};
        ModelRig m(all.mid(0, rows));
        QVERIFY(m.start());
        m.model.setSelectedIndex(selected);
        const QVariant keptFirst = expected >= 0 && removed != selected ? m.at(selected, Role::FirstKeyRole) : QVariant();
        m.model.remove(removed);
        QCOMPARE(m.model.rowCount(), rows - 1);
        QCOMPARE(m.model.selectedIndex(), expected);
        if (keptFirst.isValid())
            QCOMPARE(m.at(expected, Role::FirstKeyRole), keptFirst);
        QCOMPARE(m.model.currentFirstKey(),
                 expected >= 0 ? m.at(expected, Role::FirstKeyRole).value<DeviceKeys::Key>() : Key::Key_Unknown);
        QCOMPARE(m.model.lockedKeys().size(), 2 * (rows - 1));
    }

    void invalidRemoveChangesNothing()
    {
        ModelRig m({keys(Key::Key_A, Key::Key_D)});
        QVERIFY(m.start());
        Log::LogCapture capture;
        m.model.remove(-1);
        m.model.remove(1);
        QCOMPARE(capture.count("Invalid index: "), 2);
        QCOMPARE(m.model.rowCount(), 1);
        QCOMPARE(m.model.selectedIndex(), 0);
    }

    void lockedKeysLeaveOutUnchosenKeys()
    {
        ModelRig m({keys(Key::Key_A, Key::Key_D), keys(Key::Key_W, Key::Key_Unknown)});
        QVERIFY(m.start());
        QCOMPARE(m.model.lockedKeys(), (Keys{Key::Key_A, Key::Key_D, Key::Key_W}));
    }

    void setDataGoesThroughTheFeature_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVector<int>>("roles");
        QTest::newRow("first key") << int(Role::FirstKeyRole) << QVariant(int(Key::Key_Q))
                                   << QVector<int>{Role::FirstKeyRole, Role::FirstKeyNameRole};
        QTest::newRow("second key") << int(Role::SecondKeyRole) << QVariant::fromValue(Key::Key_E)
                                    << QVector<int>{Role::SecondKeyRole, Role::SecondKeyNameRole};
        QTest::newRow("mode by number") << int(Role::ModeRole) << QVariant(3)
                                        << QVector<int>{Role::ModeRole, Role::ItemModeRole};
        QTest::newRow("mode by value") << int(Role::ModeRole) << QVariant::fromValue(SOCDPair::Second)
                                       << QVector<int>{Role::ModeRole, Role::ItemModeRole};
    }

    void setDataGoesThroughTheFeature()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(QVector<int>, roles);
        ModelRig m({keys(Key::Key_A, Key::Key_D)});
        QVERIFY(m.start());
        QSignalSpy changed(&m.model, &QAbstractItemModel::dataChanged);
        QVERIFY(m.model.setData(m.model.index(0), value, role));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), roles);
        QCOMPARE(m.at(0, role).toInt(), value.toInt());
        QCOMPARE(m.model.lockedKeys().size(), 2);
        // The same value again is refused by the feature: nothing announced.
        QVERIFY(!m.model.setData(m.model.index(0), value, role));
        QCOMPARE(changed.count(), 1);
        Log::LogCapture capture;
        QVERIFY(!m.model.setData(m.model.index(0), value, Qt::DisplayRole));
        QVERIFY(capture.contains(Severity::Critical, "Should not get here! (Missing switch-case?)"));
        QVERIFY(!m.at(0, Qt::DisplayRole).isValid());
    }

    void layoutAndLayerChanges()
    {
        ModelRig m({keys(Key::Key_A, Key::Key_D), keys(Key::Key_W, Key::Key_S)});
        QVERIFY(m.start());
        QSignalSpy changed(&m.model, &QAbstractItemModel::dataChanged);
        emit m.rig->info->selectedLayoutChanged();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), (QVector<int>{Role::FirstKeyNameRole, Role::SecondKeyNameRole}));

        // The Mac layer shows its own (empty) list.
        QSignalSpy reset(&m.model, &QAbstractItemModel::modelReset);
        m.rig->feature->setActiveLayer(Layers::MacDefault);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.model.rowCount(), 0);
        QCOMPARE(m.model.selectedIndex(), -1);
        QVERIFY(m.model.lockedKeys().isEmpty());
        QVERIFY(m.model.append());
        QCOMPARE(m.rig->feature->pairCount(), 1);
        m.rig->feature->setActiveLayer(Layers::WinDefault);
        QCOMPARE(m.model.rowCount(), 2);
        QCOMPARE(m.model.selectedIndex(), 0);

        // Another device (none) empties the model.
        QSignalSpy device(&m.model, &SOCDListModel::currentDeviceChanged);
        m.model.setCurrentDevice({});
        QCOMPARE(device.count(), 1);
        QCOMPARE(m.model.rowCount(), 0);
        QCOMPARE(m.model.currentFirstKey(), Key::Key_Unknown);
    }
};

QTEST_MAIN(tst_SOCDListModel)
#include "tst_SOCDListModel.moc"
