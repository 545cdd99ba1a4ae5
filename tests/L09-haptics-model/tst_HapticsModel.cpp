// HapticsModel over the real Haptics_Evision and its emulated mouse: rows follow
// the device and the feature's availability, each role reads and writes its
// field, and signals name only what changed.

#include "L09-haptics-model/HapticsModel.h"

#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/MouseRig.h"
#include "kits/log/LogPipeline.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>

using namespace MouseTest;
using Log::Severity;
using Rig = MouseRig<Haptics_Evision>;
using Roles = QVector<int>;

namespace {

QJsonObject config()
{
    const auto preset = [](const char* name, const char* mode, int distance, int force, int length, int compensation,
                           bool freeWheeling) {
        return QJsonObject{{"name", name},           {"tickMode", mode},
                           {"tickDistance", distance}, {"tickForce", force},
                           {"tickLength", length},     {"speedCompensation", compensation},
                           {"freeWheelingEnabled", freeWheeling}, {"freeWheelingThreshold", 6}};
    };
    return {{"presetsCount", 4},          {"tickForceMin", 0},          {"tickForceMax", 100},
            {"tickLengthMin", 1},         {"tickLengthMax", 50},        {"tickDistanceMin", 1},
            {"tickDistanceMax", 36},      {"speedCompensationMin", -10}, {"speedCompensationMax", 10},
            {"freeWheelingThresholdMin", 1}, {"freeWheelingThresholdMax", 10},
            {"defaults", QJsonArray{preset("Basic", "Round", 17, 40, 14, -3, false),
                                    preset("Smooth", "Sharp", 10, 24, 13, 0, true),
                                    preset("Precision", "Round", 7, 40, 14, 3, false),
                                    preset("Control", "Sharp", 13, 40, 20, 0, false)}}};
}

} // namespace

class tst_HapticsModel : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_profiles = std::make_unique<Profiles>();
        m_mouse = std::make_unique<Rig>(config(), Emu::EvisionTableDevice::Family::Evision);
        m_model = std::make_unique<HapticsModel>();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup()
    {
        m_tester.reset();
        m_model.reset();
        m_mouse.reset();
        m_profiles.reset();
    }

    void rowsFollowTheDeviceAndItsAvailability()
    {
        QCOMPARE(m_model->rowCount(), 0);
        QSignalSpy resets(m_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy devices(m_model.get(), &HapticsModel::currentDeviceChanged);

        m_model->setCurrentDevice(m_mouse->device.controller());
        QCOMPARE(devices.count(), 1);
        QCOMPARE(m_model->rowCount(), 0); // not available yet
        QVERIFY(m_mouse->start());
        QTRY_COMPARE(m_model->rowCount(), 4);
        QVERIFY(resets.count() >= 2);
        QCOMPARE(m_model->data(m_model->index(2), HapticsModel::Name).toString(), QStringLiteral("Precision"));

        // The same device again changes nothing; a device without haptics has no rows.
        m_model->setCurrentDevice(m_mouse->device.controller());
        QCOMPARE(devices.count(), 1);
        FakeDevice plain;
        m_model->setCurrentDevice(plain.controller());
        QCOMPARE(m_model->rowCount(), 0);
        // The previous feature's signals no longer reach the model.
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        emit m_mouse->feature->presetChanged(1);
        QCOMPARE(changed.count(), 0);
        // An expired reference holds nothing.
        m_model->setCurrentDevice(std::weak_ptr<DeviceController>());
        QVERIFY(m_model->currentDevice().expired());
    }

    void rolesReadEveryField_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("name") << int(HapticsModel::Name) << QVariant(QStringLiteral("Smooth"));
        QTest::newRow("tickMode") << int(HapticsModel::TickMode)
                                  << QVariant::fromValue(HapticsProperties::TickMode::Sharp);
        QTest::newRow("tickDistance") << int(HapticsModel::TickDistance) << QVariant(10);
        QTest::newRow("tickForce") << int(HapticsModel::TickForce) << QVariant(24);
        QTest::newRow("tickLength") << int(HapticsModel::TickLength) << QVariant(13);
        QTest::newRow("speedCompensation") << int(HapticsModel::SpeedCompensation) << QVariant(0);
        QTest::newRow("freeWheelingEnabled") << int(HapticsModel::FreeWheelingEnabled) << QVariant(true);
        QTest::newRow("freeWheelingThreshold") << int(HapticsModel::FreeWheelingThreshold) << QVariant(6);
    }
    void rolesReadEveryField()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QVERIFY(showMouse());
        QCOMPARE(m_model->data(m_model->index(1), role), value);
        QCOMPARE(m_model->roleNames().value(role), QTest::currentDataTag());
        QVERIFY(m_model->flags(m_model->index(1)).testFlag(Qt::ItemIsEditable));
        QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
        QVERIFY(!m_model->data(m_model->index(4), role).isValid());
    }

    void unknownRole()
    {
        QVERIFY(showMouse());
        Log::LogCapture capture;
        QVERIFY(!m_model->data(m_model->index(0), Qt::DisplayRole).isValid());
        QVERIFY(capture.contains(Severity::Error, "Unknown role: 0"));
        QVERIFY(!m_model->setData(m_model->index(0), 1, Qt::DisplayRole));
        QVERIFY(capture.contains(Severity::Critical, "Should not get here! (Missing switch-case?)"));
    }

    void setDataEditsOneField_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("record"); // preset 1 on the mouse afterwards
        QTest::addColumn<QString>("log");
        QTest::newRow("name") << int(HapticsModel::Name) << QVariant("Mine") << QByteArray::fromHex("010A180D000106")
                              << "Set name: Mine";
        QTest::newRow("tickMode") << int(HapticsModel::TickMode)
                                  << QVariant::fromValue(HapticsProperties::TickMode::Round)
                                  << QByteArray::fromHex("020A180D000106") << "Set tickMode: Round";
        QTest::newRow("tickForce") << int(HapticsModel::TickForce) << QVariant(99) << QByteArray::fromHex("010A630D000106")
                                   << "Set tickForce: 99";
        QTest::newRow("speedCompensation") << int(HapticsModel::SpeedCompensation) << QVariant(-10)
                                           << QByteArray::fromHex("010A180DF60106") << "Set speedCompensation: -10";
        QTest::newRow("freeWheelingEnabled") << int(HapticsModel::FreeWheelingEnabled) << QVariant(false)
                                             << QByteArray::fromHex("010A180D000006") << "Set freeWheelingEnabled: false";
        QTest::newRow("freeWheelingThreshold") << int(HapticsModel::FreeWheelingThreshold) << QVariant(9)
                                               << QByteArray::fromHex("010A180D000109") << "Set freeWheelingThreshold: 9";
    }
    void setDataEditsOneField()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, record);
        QFETCH(QString, log);
        QVERIFY(showMouse());
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        Log::LogCapture capture;

        QVERIFY(m_model->setData(m_model->index(1), value, role));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(0).at(2).value<Roles>(), Roles{role});
        QVERIFY(capture.contains(Severity::Verbose, log));
        QCOMPARE(m_model->data(m_model->index(1), role), value);
        QTRY_COMPARE(m_mouse->mouse().table(0x7D).mid(7, 7), record);

        // The same value again: nothing to store.
        QVERIFY(!m_model->setData(m_model->index(1), value, role));
        QVERIFY(capture.contains(Severity::Error, "Should not get here!"));
        QCOMPARE(changed.count(), 1);
    }

    void resetAndFeatureSignals()
    {
        QVERIFY(showMouse());
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(!m_model->resetPreset(0)); // unchanged
        QCOMPARE(changed.count(), 0);
        QVERIFY(m_model->setData(m_model->index(0), 3, HapticsModel::TickLength));
        changed.clear();
        QVERIFY(m_model->resetPreset(0));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<Roles>(), Roles{});
        QCOMPARE(m_model->data(m_model->index(0), HapticsModel::TickLength).toInt(), 14);

        // presetChanged of the feature: one row, every role; indexes outside the rows change nothing.
        changed.clear();
        for (int index : {-1, 4, 2})
            emit m_mouse->feature->presetChanged(index);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(0).at(2).value<Roles>(), Roles{});

        HapticsModel empty;
        QVERIFY(!empty.resetPreset(0));
    }

private:
    bool showMouse()
    {
        m_model->setCurrentDevice(m_mouse->device.controller());
        return m_mouse->start() && m_model->rowCount() == 4;
    }

    std::unique_ptr<Profiles> m_profiles;
    std::unique_ptr<Rig> m_mouse;
    std::unique_ptr<HapticsModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

QTEST_GUILESS_MAIN(tst_HapticsModel)
#include "tst_HapticsModel.moc"
