// The user-keys model on the real chip-vendor action feature: the detector
// finds an emulated K75 or M5, the factory builds it from the catalogue, and
// the model lists, adds, edits and removes its actions; what it writes lands in
// the emulated device's memory. The system's pointer mapping is a stand-in.

#include "L09b-actions-model/ActionsModel.h"

#include "DeviceKeys/Tools.h"
#include "Evision/EvisionActionMemory.h"
#include "Evision/EvisionMouse.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/EvisionCatalogueRig.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "kits/log/LogPipeline.h"
#include "platform/mouse/MouseButtonsSource.h"

#include <QSignalSpy>
#include <QTest>

using DeviceKeys::Key;
using Role = ActionsModel::Role;

namespace {

// The pointer mapping of the system, set by the test.
class FakeMouseButtons : public Platform::MouseButtonsSource
{
public:
    bool primaryIsRight() override { return swapped; }
    void swap(bool right)
    {
        swapped = right;
        emit buttonsChanged();
    }
    bool swapped = false;
};

ActionData action(const QString& title, Key boundKey, ActionParameters::Type type = ActionParameters::Map)
{
    ActionData data;
    data.title = title;
    data.type = type;
    data.boundKey = boundKey;
    data.setMappedKey(Key::Key_B);
    return data;
}

KeySequence taps(int events)
{
    KeySequence sequence;
    for (int i = 0; i < events; ++i)
        sequence << KeySequenceEvent{5, i % 2 ? ActionParameters::KeyRelease : ActionParameters::KeyPress, Key::Key_A};
    return sequence;
}

struct ModelRig
{
    ModelRig() : buttons(new FakeMouseButtons), model(std::unique_ptr<Platform::MouseButtonsSource>(buttons)) {}

    // The device once its action feature is available, shown by the model.
    std::shared_ptr<IActionConfiguration> show()
    {
        std::shared_ptr<IActionConfiguration> feature;
        const bool available = QTest::qWaitFor(
            [&] {
                if (rig.list->devicesCount() == 1)
                    feature = rig.feature<IActionConfiguration>(QStringLiteral("IActionConfiguration"));
                return feature && feature->available();
            },
            5000);
        if (!available)
            return nullptr;
        model.setCurrentDevice(rig.list->deviceAt(0));
        return feature;
    }

    ActionData row(int index) const { return model.data(model.index(index), Role::ActionDataRole).value<ActionData>(); }

    DeviceKeys::Tools tools;
    CatalogueRig rig;
    FakeMouseButtons* buttons;
    ActionsModel model;
};

} // namespace

class tst_ActionsModel : public QObject
{
    Q_OBJECT

private slots:
    void withoutDevice()
    {
        ModelRig rig;
        QSignalSpy device(&rig.model, &ActionsModel::currentDeviceChanged);
        QSignalSpy reset(&rig.model, &QAbstractItemModel::modelReset);
        QVERIFY(rig.model.macrosAvailable());
        rig.model.setCurrentDevice({});
        QCOMPARE(device.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(rig.model.rowCount(), 0);
        QVERIFY(!rig.model.get(0).isValid());

        // Nothing to change: refused, with a Warning each.
        Log::LogCapture log;
        rig.model.append(QVariant::fromValue(action("A", Key::Key_A)));
        rig.model.remove(0);
        QVERIFY(!rig.model.setData(rig.model.index(0), "title", Role::TitleRole));
        QVERIFY(log.contains(Log::Severity::Warning, QStringLiteral("append: no available action feature")));
        QVERIFY(log.contains(Log::Severity::Warning, QStringLiteral("remove: no available action feature")));
        QCOMPARE(rig.model.rowCount(), 0);
    }

    void keyboardRowsFollowTheFeature()
    {
        ModelRig rig;
        auto keyboard = rig.rig.plug(kK75);
        QVERIFY(QTest::qWaitFor([&] { return rig.rig.list->devicesCount() == 1; }, 5000));
        // Shown before its action feature is available: no rows, and a reset when it becomes available.
        QSignalSpy reset(&rig.model, &QAbstractItemModel::modelReset);
        rig.model.setCurrentDevice(rig.rig.list->deviceAt(0));
        auto feature = rig.rig.feature<IActionConfiguration>(QStringLiteral("IActionConfiguration"));
        QVERIFY(feature);
        if (!feature->available()) {
            QCOMPARE(rig.model.rowCount(), 0);
            QTRY_VERIFY_WITH_TIMEOUT(feature->available(), 5000);
        }
        QVERIFY(reset.count() >= 1);

        // A new user key, bound on the device view: its entry lands at 3·k of the mapping memory.
        rig.model.append(QVariant::fromValue(action("Copy", Key::Key_Unknown)));
        QCOMPARE(rig.model.rowCount(), 1);
        QCOMPARE(rig.model.data(rig.model.index(0), Role::TitleRole).toString(), QStringLiteral("Copy"));
        QVERIFY(rig.model.setData(rig.model.index(0), int(Key::Key_Q), Role::BoundKeyRole));
        QCOMPARE(rig.model.lockedKeys(), QVector<Key>{Key::Key_Q});
        QCOMPARE(rig.model.data(rig.model.index(0), Role::BoundKeyNameRole).toString(), QStringLiteral("Q"));
        auto info = rig.rig.feature<IDeviceInfo>(QStringLiteral("IDeviceInfo"));
        const int k = info->keyIndexOf(Key::Key_Q);
        QVERIFY(k >= 0);
        Emu::EvisionActionMemory memory(*keyboard);
        QTRY_COMPARE(memory.mapping(3 * k, 3), QByteArray::fromHex("200005")); // Key_B

        // An edit that changes nothing is refused.
        QVERIFY(!rig.model.setData(rig.model.index(0), QStringLiteral("Copy"), Role::TitleRole));
        QVERIFY(!rig.model.setData(rig.model.index(0), QStringLiteral("x"), Role::BoundKeyNameRole));

        // Another layer: a reset to its own (empty) list, and back.
        reset.clear();
        feature->setActiveLayer(LayersParameters::WinFn);
        QTRY_COMPARE(reset.count(), 1);
        QCOMPARE(rig.model.rowCount(), 0);
        feature->setActiveLayer(LayersParameters::WinDefault);
        QTRY_COMPARE(reset.count(), 2);
        QCOMPARE(rig.model.rowCount(), 1);

        // Another key layout: only the key names change.
        QSignalSpy changed(&rig.model, &QAbstractItemModel::dataChanged);
        info->setSelectedLayout(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Role::BoundKeyNameRole});
        QCOMPARE(reset.count(), 2);

        // Out of the rows: refused.
        QVERIFY(!rig.model.setData(rig.model.index(0).sibling(5, 0), "x", Role::TitleRole));
        rig.model.remove(7);
        QCOMPARE(rig.model.rowCount(), 1);
    }

    void macrosAvailableOnRemoveNotAppend()
    {
        ModelRig rig;
        auto keyboard = rig.rig.plug(kK75);
        auto feature = rig.show();
        QVERIFY(feature);
        QVERIFY(rig.model.macrosAvailable());
        QSignalSpy available(&rig.model, &ActionsModel::macrosAvailableChanged);

        // The macro fills the device behind the model's back (as a reload would, without its reset).
        rig.model.append(QVariant::fromValue(action("Full", Key::Key_E, ActionParameters::Macro)));
        ActionData full = feature->at(0);
        full.setKeySequence(taps(feature->maxMacroCommandCount()));
        QVERIFY(feature->editAction(0, full));
        QVERIFY(!feature->macrosAvailable());
        rig.model.append(QVariant::fromValue(action("Spare", Key::Key_W)));
        QVERIFY(rig.model.macrosAvailable()); // not recomputed on append
        QCOMPARE(available.count(), 0);

        rig.model.remove(1);
        QCOMPARE(available.count(), 1);
        QVERIFY(!rig.model.macrosAvailable());
        rig.model.remove(0);
        QCOMPARE(available.count(), 2);
        QVERIFY(rig.model.macrosAvailable());
    }

    void typeChangesAndTheirNotices()
    {
        ModelRig rig;
        auto keyboard = rig.rig.plug(kK75);
        QVERIFY(rig.show());
        ActionData text = action("Hi", Key::Key_R, ActionParameters::Text);
        text.setAssignedText(QStringLiteral("hello"));
        rig.model.append(QVariant::fromValue(text));
        QSignalSpy changed(&rig.model, &QAbstractItemModel::dataChanged);
        QSignalSpy locked(&rig.model, &ActionsModel::lockedKeysChanged);
        QSignalSpy available(&rig.model, &ActionsModel::macrosAvailableChanged);

        // Text to Media: only the type role, nothing recomputed.
        QVERIFY(rig.model.setData(rig.model.index(0), int(ActionParameters::Media), Role::TypeRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Role::TypeRole});
        QCOMPARE(locked.count(), 0);

        // Media to Macro: the macro role joins the notice.
        QVERIFY(rig.model.setData(rig.model.index(0), int(ActionParameters::Macro), Role::TypeRole));
        QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), (QVector<int>{Role::TypeRole, Role::MacroCommandsAvailableRole}));

        // The action value: the macro's events change, title and key stay.
        ActionData next = rig.row(0);
        next.title = QStringLiteral("ignored");
        next.setKeySequence(taps(2));
        QVERIFY(rig.model.setData(rig.model.index(0), QVariant::fromValue(next), Role::ActionDataRole));
        QCOMPARE(rig.row(0).keySequence(), taps(2));
        QCOMPARE(rig.row(0).title, QStringLiteral("Hi"));
        QCOMPARE(available.count(), 0);
    }

    // The M5 keeps a primary click: the primary button is locked and unbound
    // until another button produces the click; swapping the system's buttons moves the lock.
    void mousePrimaryButton()
    {
        ModelRig rig;
        Emu::EvisionMouse mouse(rig.rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        rig.rig.list->enablePolling(true);
        QVERIFY(rig.show());
        QCOMPARE(rig.model.lockedKeys(), QVector<Key>{Key::MouseLeftButton});

        QSignalSpy changed(&rig.model, &QAbstractItemModel::dataChanged);
        rig.model.append(QVariant::fromValue(action("Left", Key::MouseLeftButton)));
        QCOMPARE(rig.row(0).boundKey, Key::Key_Unknown);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), (QVector<int>{Role::BoundKeyRole, Role::BoundKeyNameRole}));

        // The back button clicks: the left one is free.
        QVERIFY(rig.model.setData(rig.model.index(0), int(Key::MouseBackButton), Role::BoundKeyRole));
        ActionData clicks = rig.row(0);
        clicks.setMappedKey(Key::MouseLeftButton);
        QVERIFY(rig.model.setData(rig.model.index(0), QVariant::fromValue(clicks), Role::ActionDataRole));
        QCOMPARE(rig.model.lockedKeys(), QVector<Key>{Key::MouseBackButton});

        // Left-handed: the right button is the primary one now.
        QSignalSpy locked(&rig.model, &ActionsModel::lockedKeysChanged);
        rig.buttons->swap(true);
        QCOMPARE(locked.count(), 1);
        QCOMPARE(rig.model.lockedKeys(), (QVector<Key>{Key::MouseBackButton, Key::MouseRightButton}));
        rig.buttons->swap(false);
        QCOMPARE(rig.model.lockedKeys(), QVector<Key>{Key::MouseBackButton});
    }

    void deviceLeaves()
    {
        ModelRig rig;
        auto keyboard = rig.rig.plug(kK75);
        QVERIFY(rig.show());
        rig.model.append(QVariant::fromValue(action("A", Key::Key_A)));
        QSignalSpy device(&rig.model, &ActionsModel::currentDeviceChanged);
        rig.model.setCurrentDevice({});
        QCOMPARE(device.count(), 1);
        QCOMPARE(rig.model.rowCount(), 0);
        QVERIFY(rig.model.lockedKeys().isEmpty());
        QVERIFY(!rig.model.macrosAvailable());
    }
};

QTEST_MAIN(tst_ActionsModel)
#include "tst_ActionsModel.moc"
