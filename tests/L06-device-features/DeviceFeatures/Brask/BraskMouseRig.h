#pragma once

// The gaming-brand mouse with six buttons (key indexes 1..6) and five hardware
// profiles, over one software-profiles store: the emulated firmware behind the
// real queue and actions channel, stand-ins for identity, device information and
// hardware profiles, and on request the wireless side's pairing stand-in with
// the real connection-mode feature. The test adds the feature under test.
//
//   BraskMouseRig rig;
//   auto lighting = rig.device.add<Lightings_Brask>(BraskMouseRig::lightingConfig(), rig.transports());
//   rig.start();

#include "../../BraskFeatureRig.h"

#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeHwProfiles.h"
#include "features/FakePairingWireless.h"

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>

struct BraskMouseStore
{
    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
};

struct BraskMouseRig : BraskMouseStore, BraskFeatureRig
{
    static constexpr UniqueDeviceId kUid = 0x5151;
    static constexpr int kProfiles = 5;
    static constexpr int kButtons = 6;

    // The catalogue's lighting configuration of the mouse and its dongle.
    static QJsonObject lightingConfig()
    {
        return QJsonObject{{"modes", QJsonArray{"Breathing", "Wave", "Spectrum", "Static"}},
                           {"modesWithDelay", QJsonArray{"Breathing", "Wave", "Spectrum"}},
                           {"modesWithColors", QJsonArray{"Breathing", "Static"}},
                           {"modesWithDirections", QJsonObject{}},
                           {"modesWithRandomColor", QJsonArray{}},
                           {"minBrightness", 0},
                           {"maxBrightness", 255},
                           {"minDelay", 1000},
                           {"maxDelay", 30000},
                           {"isSmoothChanging", false},
                           {"hasLightingsEnabled", false}};
    }

    // The buttons left, right, middle, back, forward and profile.
    static QList<DeviceKeys::Info> buttons()
    {
        using DeviceKeys::Key;
        QList<DeviceKeys::Info> keys;
        int index = 1;
        for (Key key : {Key::MouseLeftButton, Key::MouseRightButton, Key::MouseMiddleButton, Key::MouseBackButton,
                        Key::MouseForwardButton, Key::MouseProfileButton}) {
            DeviceKeys::Info info;
            info.key = key;
            info.keyIndex = index++;
            keys << info;
        }
        return keys;
    }

    explicit BraskMouseRig(bool wireless = false)
    {
        uid = device.addIdentity();
        uid->setUid(kUid);
        info = std::static_pointer_cast<FakeDeviceInfo>(device.controller()->getFeature("IDeviceInfo"));
        info->m_deviceType = DeviceInfoParameters::Mouse;
        info->m_layouts = {{"default", "default", "B7", 1.0, buttons()}};
        info->setSelectedLayout(0);
        info->setAvailable(true);
        hw = device.add<FakeHwProfiles>(QJsonValue(), kProfiles);
        hw->setAvailable(true);
        if (wireless) {
            pairing = device.add<FakePairingWireless>();
            pairing->setAvailable(true);
            mode = device.add<BraskDeviceMode>(QJsonValue(), transports());
            mode->setPollInterval(std::chrono::milliseconds(20));
        }
    }

    void start()
    {
        device.complete();
        uid->setAvailable(true);
    }

    // The device switches its hardware profile: the emulator's writes go there too.
    void switchHwProfile(int index)
    {
        mouse.setActiveProfile(index);
        hw->setCurrentIndex(index);
    }

    // The requests of a command from the first-th on, each cut to the length of
    // the expected request in its place (reports come padded to the report size).
    QList<QByteArray> sent(quint8 command, const QList<QByteArray>& expected, int first = 0) const
    {
        const QList<QByteArray> all = requests(command).mid(first);
        QList<QByteArray> found;
        for (int i = 0; i < all.size(); ++i)
            found << (i < expected.size() ? all.at(i).left(expected.at(i).size()) : all.at(i));
        return found;
    }

    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeHwProfiles> hw;
    std::shared_ptr<FakePairingWireless> pairing;
    std::shared_ptr<BraskDeviceMode> mode;
};
