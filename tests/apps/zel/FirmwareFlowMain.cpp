// The real program over an emulated wireless keyboard (a K87W running 0x0110)
// with the test firmware pack beside it (K87W 0x0111), taken through the
// two-stage firmware update as a user clicks it: the offer's "Prepare for
// update", the question once the keyboard is back under its bootloader
// identity, its "Yes", the progress, and the keyboard returning with its new
// version. Prints "Stage <name>: ..." as each stage is reached and writes its
// screenshot into ZEL_SCREENSHOT_DIR where the platform can grab the window.
// Quits when the keyboard is back with every firmware dialog closed, or with
// exit code 1 when a stage does not come in time.

#include "WindowFlow.h"
#include "ZelMain.h"

#include "Evision/EvisionWirelessFlashDevice.h"
#include "hid/FakeHidBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

class FlowDriver : public WindowFlow
{
public:
    FlowDriver(QQuickWindow* window, Emu::EvisionWirelessFlashDevice& keyboard, QString outDir)
        : WindowFlow(window, std::move(outDir)), m_keyboard(keyboard)
    {
        stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] {
            report(QStringLiteral("Stage offer: %1").arg(text("newFirmwareDialog", "newFirmwareUpdate")));
            shoot(QStringLiteral("firmware_offer"));
            click("newFirmwareDialog", "newFirmwareUpdate");
        });
        stage("bootloader", [this] { return m_keyboard.bootloader() && visible("inoperableDeviceDialog"); }, [this] {
            report(QStringLiteral("Stage bootloader: %1 [%2]")
                       .arg(text("inoperableDeviceDialog", "inoperableText"),
                            text("inoperableDeviceDialog", "inoperableYes")));
            // The control panel's text for the inoperable entry, from the real feature.
            if (QQuickItem* panel = findItem(this->window()->contentItem(), QStringLiteral("panelText")))
                report(QStringLiteral("Stage panel: %1").arg(
                    panel->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
            shoot(QStringLiteral("firmware_bootloader"));
            click("inoperableDeviceDialog", "inoperableYes");
        });
        stage("progress", [this] { return visible("firmwareUpdateDialog") && progress() > 0; }, [this] {
            report(QStringLiteral("Stage progress: %1, close button %2, closing locked %3")
                       .arg(progress())
                       .arg(itemOf("firmwareUpdateDialog", "firmwareUpdateClose")->isVisible() ? "shown" : "hidden")
                       .arg(closingLocked() ? "yes" : "no"));
            shoot(QStringLiteral("firmware_progress"));
        });
        stage("done", [this] {
            return m_keyboard.running() && !visible("firmwareUpdateDialog") && !visible("inoperableDeviceDialog")
                   && !visible("newFirmwareDialog");
        }, [this] {
            report(QStringLiteral("Stage done: release %1, closing locked %2")
                       .arg(m_keyboard.release(), 0, 16)
                       .arg(closingLocked() ? "yes" : "no"));
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
        });
    }

private:
    Emu::EvisionWirelessFlashDevice& m_keyboard;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<Emu::EvisionWirelessFlashDevice> keyboard;
    std::unique_ptr<FlowDriver> driver;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                keyboard = std::make_unique<Emu::EvisionWirelessFlashDevice>(hid, Emu::EvisionWirelessFlashDevice::Options{});
                driver = std::make_unique<FlowDriver>(window, *keyboard, outDir);
                driver->start();
                return;
            }
        }
        std::fprintf(stderr, "No window to drive\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    driver.reset();
    keyboard.reset();
    return exitCode;
}
