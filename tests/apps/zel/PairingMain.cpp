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
#include "Evision/EvisionWirelessDevice.h"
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
    // After the scene has rendered what changed.
    QTimer::singleShot(300, window, [window, dir, name] {
        QDir().mkpath(dir);
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
            report(QStringLiteral("No picture of the window"));
    });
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
    Emu::EvisionWirelessDevice keyboard(hid, QStringLiteral("k87w"), Emu::EvisionWirelessDevice::Kind::Keyboard);
    Emu::EvisionWirelessDevice dongle(hid, QStringLiteral("d87"), Emu::EvisionWirelessDevice::Kind::Dongle);
    Emu::EvisionPairingRadio radio(keyboard.pairing(), dongle.pairing(), dongle.tables(), &keyboard.tables());

    setZelInterfaceHook([](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root))
                drivePairing(window);
        }
    });
    // The program's transports are gone when it returns; the emulators go after.
    return zelMain(argc, argv);
}
