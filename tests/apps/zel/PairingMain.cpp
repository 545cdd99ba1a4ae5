// The real program over an emulated K87W keyboard and its D87 dongle on a fake
// HID backend, linked by an emulated radio, with a hook that pairs them as the
// interface would and tries to end the program meanwhile. It reports on stdout:
//   "Couple formed", "Pairing started",
//   "While pairing: window visible after close=<bool> tray quit enabled=<bool>",
//   "Paired", "After pairing: tray quit enabled=<bool>"
// then closes the window, which now ends the program. With ZEL_SCREENSHOT_DIR
// it writes a picture of the window during the pairing. Only this test build
// does any of this.

#include "ZelMain.h"

#include "Evision/EvisionPairingRadio.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"
#include "PairingModule/PairingModule.h"
#include "hid/FakeHidBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr quint16 kKeyboardPid = 0x4012;
constexpr quint16 kDonglePid = 0x4014;
constexpr quint16 kRelease = 0x0110;

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void shoot(QQuickWindow* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QImage image = window->grabWindow();
    if (!image.isNull())
        image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

std::unique_ptr<Emu::EvisionTableDevice> plug(FakeHid::FakeHidBackend& hid, const QString& name, quint16 pid)
{
    const QByteArray path = "/dev/hidraw-" + name.toLatin1();
    Emu::EvisionTableDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = pid;
    options.releaseNumber = kRelease;
    options.containerId = name;
    options.interfaceNumber = 2;
    auto collection = [&](const QByteArray& at, int interface, quint16 page, quint16 usage) {
        hid.addCollection(FakeHid::interfaceInfo(at, VendorIds::kMaker, pid, interface, page, usage, kRelease));
    };
    std::unique_ptr<Emu::EvisionTableDevice> device;
    if (pid == kDonglePid) {
        options.usagePage = 0x000C;
        device = std::make_unique<Emu::EvisionTableDevice>(hid, path + "-2", options);
        collection(path + "-2", 2, 0x0001, 0x0080);
        collection(path + "-2", 2, 0xFF13, 0x0001);
        collection(path + "-2", 2, 0x0001, 0x0006);
        collection(path + "-2", 2, 0xFF13, 0x0001);
        device->setDongleState(QByteArray(1, '\0'));
    } else {
        options.usagePage = 0xFF13;
        device = std::make_unique<Emu::EvisionTableDevice>(hid, path + "-2", options);
        hid.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, pid, 1, 0x000C, 0x0001, kRelease), name);
        collection(path + "-1", 1, 0xFF60, 0x0061);
    }
    return device;
}

bool trayQuitEnabled(QQuickWindow* window)
{
    auto* tray = window->property("trayIcon").value<QObject*>();
    return tray && tray->property("quitEnabled").toBool();
}

void drivePairing(QQuickWindow* window)
{
    PairingModule* module = PairingModule::instance();
    auto* poll = new QTimer(window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, window, [window, module, poll] {
        if (module->contexts().isEmpty())
            return;
        poll->stop();
        report(QStringLiteral("Couple formed"));
        // The dongle, as the device panel's binding would hand it over.
        const auto [first, second] = module->contexts().constFirst()->devices();
        module->setSelectedDevice(first->hasFeature(QStringLiteral("IPairing_Dongle")) ? first : second);
        QObject::connect(module, &PairingModule::pairSuccess, window, [window] {
            QTimer::singleShot(100, window, [window] {
                report(QStringLiteral("Paired"));
                report(QStringLiteral("After pairing: tray quit enabled=%1").arg(yesNo(trayQuitEnabled(window))));
                window->close();
                QTimer::singleShot(2000, qApp, [] { QCoreApplication::quit(); });
            });
        });
        QObject::connect(module, &PairingModule::pairFailed, window, [] {
            report(QStringLiteral("Pairing failed"));
            QCoreApplication::exit(3);
        });
        module->pair();
        report(QStringLiteral("Pairing started"));
        QTimer::singleShot(500, window, [window] {
            window->close();
            QCoreApplication::processEvents();
            shoot(window, QStringLiteral("pairing_in_progress"));
            report(QStringLiteral("While pairing: window visible after close=%1 tray quit enabled=%2")
                       .arg(yesNo(window->isVisible()), yesNo(trayQuitEnabled(window))));
        });
    });
    poll->start();
}

} // namespace

int main(int argc, char* argv[])
{
    FakeHid::FakeHidBackend hid;
    Emu::EvisionPairingFirmware keyboardPairing;
    Emu::EvisionPairingFirmware donglePairing;
    auto keyboard = plug(hid, QStringLiteral("k87w"), kKeyboardPid);
    auto dongle = plug(hid, QStringLiteral("d87"), kDonglePid);
    keyboard->hostPairing(&keyboardPairing);
    dongle->hostPairing(&donglePairing);
    Emu::EvisionPairingRadio radio(keyboardPairing, donglePairing, *dongle);

    setZelInterfaceHook([](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root))
                drivePairing(window);
        }
    });
    const int exitCode = zelMain(argc, argv);
    // The program's transports are gone; the emulators can go.
    keyboard->hostPairing(nullptr);
    dongle->hostPairing(nullptr);
    return exitCode;
}
