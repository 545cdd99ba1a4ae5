#pragma once

// A keyboard with a display for the display tests: the emulated table device
// behind the blocking transport, its worker-thread queue and the synchronous
// table memory, a controller with identity, real settings, profiles and
// picture lists, and DeviceDisplay_Evision on top. Replies may take up to a
// second, as on a loaded machine an upload of a thousand packets meets a slow one.
//
// The device takes the plain packet form and checks the addressing of each
// display table: offset bits 16-23 in byte 7 for the picture tables, the 0x55
// marker for the one-byte selectors. A packet in another form gets no reply.
//
//   DisplayRig rig;                        // 240 × 135, "0x10000", 124 frames
//   QVERIFY(rig.start());
//   rig.feature->addBackgroundImage(rig.picture("red.png", Qt::red));

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "hid/FakeEndpoint.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"
#include "Profiles/ProfilesController.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/GifEncoder.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceUid.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

namespace DisplayTest {

constexpr UniqueDeviceId kUid = 0x0D15;
constexpr std::chrono::milliseconds kRetryDelay{60};
constexpr int kWaitMs = 20000;

using Display = DeviceDisplay_Evision;

inline QJsonObject displayConfig(int width = 240, int height = 135, const QJsonValue& frameSize = "0x10000",
                                 int frames = 124)
{
    QJsonObject config{{"displayWidth", width}, {"displayHeight", height}, {"maxAnimationFrames", frames}};
    if (!frameSize.isUndefined())
        config.insert("maxFrameSize", frameSize);
    return config;
}

inline Emu::EvisionTableDevice::Options displayKeyboard()
{
    using Rule = Emu::EvisionTableDevice::FormRule;
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    for (const quint8 table : {Display::kBootAnimationTable, Display::kBackgroundTable, Display::kFrameDelaysTable})
        options.formRules.append(Rule{table, 0, 1 << 24, false, true});
    for (const quint8 table :
         {Display::kFramesCountTable, Display::kSelectBackgroundTable, Display::kSelectBootAnimationTable})
        options.formRules.append(Rule{table, 0, 1 << 24, false, false});
    return options;
}

// The settings file, the software profiles and the picture lists of one test.
struct Stores
{
    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    ImagesSettings images;

    // A still picture of one colour as a PNG file.
    QUrl picture(const QString& name, const QColor& color, const QSize& size = QSize(48, 27))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = folder.home() + QLatin1Char('/') + name;
        image.save(path, "PNG");
        return QUrl::fromLocalFile(path);
    }

    // A GIF of the given frames (each its own colour), all shown for delay.
    QUrl animation(const QString& name, int frames, std::chrono::milliseconds delay = std::chrono::milliseconds(100))
    {
        QList<QImage> images;
        for (int i = 0; i < frames; ++i) {
            QImage frame(24, 16, QImage::Format_RGB32);
            frame.fill(QColor::fromHsv((i * 37) % 360, 255, 255));
            images.append(frame);
        }
        const QString path = folder.home() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(encodeGif(images, delay, false));
        return QUrl::fromLocalFile(path);
    }
};

// The program's side of one connection to the keyboard: the transport, its
// queue and the table memory, a controller with identity, and the feature.
struct DisplayConnection
{
    static constexpr int kReplyTimeoutMs = 1000;

    DisplayConnection(Emu::EvisionTableDevice& keyboard, const QJsonObject& config)
    {
        auto transport = std::make_shared<TransportUsbHidSync>(
            FakeHid::endpointOf(keyboard.node()->info(), keyboard.options().reportSize), false, kReplyTimeoutMs);
        memory = std::make_shared<Evision::MemorySync>(std::make_shared<Evision::QueueSync>(transport));
        uid = device.addIdentity();
        uid->setUid(kUid);
        feature = device.add<Display>(config, QList<std::any>{std::any(memory)});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
    }

    // True once the feature is available.
    bool start()
    {
        uid->setAvailable(true);
        return QTest::qWaitFor([this] { return feature->available(); }, kWaitMs);
    }

    std::shared_ptr<Evision::MemorySync> memory;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<Display> feature;
};

struct DisplayRig : Stores
{
    static constexpr int kReplyTimeoutMs = DisplayConnection::kReplyTimeoutMs;

    explicit DisplayRig(const QJsonObject& config = displayConfig())
        : keyboardDevice(hid, "/dev/hidraw-display", displayKeyboard()),
          connection(std::make_unique<DisplayConnection>(keyboardDevice, config)),
          memory(connection->memory),
          uid(connection->uid),
          feature(connection->feature)
    {
    }

    // True once the feature is available.
    bool start() { return connection->start(); }

    // The keyboard unplugged and plugged back: the program's side ends (what
    // is on its way is dropped with it) and is built anew; the keyboard keeps
    // its tables.
    void reconnect(const QJsonObject& config = displayConfig())
    {
        connection->device.controller()->invalidate();
        feature.reset();
        uid.reset();
        memory.reset();
        connection = std::make_unique<DisplayConnection>(keyboardDevice, config);
        memory = connection->memory;
        uid = connection->uid;
        feature = connection->feature;
    }

    Emu::EvisionTableDevice& keyboard() { return keyboardDevice; }
    QByteArray tableOf(quint8 command) const { return keyboardDevice.table(command); }

    FakeHid::FakeHidBackend hid;
    Emu::EvisionTableDevice keyboardDevice; // outlives the transport that talks to it
    std::unique_ptr<DisplayConnection> connection;
    std::shared_ptr<Evision::MemorySync> memory;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<Display> feature;
};

// The future's value once it has finished; nothing when it was cancelled or is still running.
template <class T>
std::optional<T> await(const QFuture<T>& future, int timeoutMs = kWaitMs)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs) || future.isCanceled())
        return std::nullopt;
    return future.result();
}

} // namespace DisplayTest
