// The real program over an emulated device with the test firmware pack beside
// it, taken through the two-stage firmware update as a user clicks it. The
// device is ZEL_FIRMWARE_FLOW_DEVICE: "K87W" (the default; a wireless keyboard
// running 0x0110, the pack has 0x0111), "M3" (WCH bootloader; 0x0102 to
// 0x0103) or "R8" (RZ bootloader; 0x0104 to 0x0105, a 16 KiB image). The stages: the offer's "Prepare for
// update", the question once the keyboard is back under its bootloader
// identity, its "Yes", the progress, and the device returning with its new
// version. Prints "Stage <name>: ..." as each stage is reached and writes its
// screenshot into ZEL_SCREENSHOT_DIR where the platform can grab the window.
// Quits when the keyboard is back with every firmware dialog closed, or with
// exit code 1 when a stage does not come in time.

#include "FindItem.h"
#include "ZelMain.h"

#include "Evision/EvisionWirelessFlashDevice.h"
#include "RZ/RzFlashDevice.h"
#include "WCH/WchMouse.h"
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

constexpr int kPollMs = 100;
constexpr int kStageTimeoutMs = 60000;
// Long enough for a dialog to finish opening before its picture.
constexpr int kSettleMs = 600;

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The emulated device as the flow sees it, whichever family it is.
struct FlowDevice
{
    std::shared_ptr<void> emulator;
    std::function<bool()> inBootloader;
    std::function<bool()> running;
    std::function<quint16()> release;
};

template <class Emulator>
FlowDevice flowDevice(std::shared_ptr<Emulator> emulator)
{
    Emulator* device = emulator.get();
    return {emulator, [device] { return device->bootloader() != nullptr; },
            [device] { return device->running() != nullptr; }, [device] { return device->release(); }};
}

FlowDevice plugFlowDevice(FakeHid::FakeHidBackend& hid, const QString& name)
{
    if (name == QLatin1String("M3")) {
        // A USB round trip per block, so that the progress is there to be seen.
        Emu::WchMouse::Options options;
        options.bootloaderLatency = std::chrono::milliseconds(4);
        return flowDevice(std::make_shared<Emu::WchMouse>(hid, options));
    }
    if (name == QLatin1String("R8"))
        return flowDevice(std::make_shared<Emu::RzFlashDevice>(hid, Emu::RzFlashDevice::Options{}));
    return flowDevice(std::make_shared<Emu::EvisionWirelessFlashDevice>(hid, Emu::EvisionWirelessFlashDevice::Options{}));
}

class FlowDriver : public QObject
{
public:
    FlowDriver(QQuickWindow* window, FlowDevice& keyboard, QString outDir)
        : m_window(window), m_keyboard(keyboard), m_outDir(std::move(outDir))
    {
        QDir().mkpath(m_outDir);
        stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] {
            report(QStringLiteral("Stage offer: %1").arg(text("newFirmwareDialog", "newFirmwareUpdate")));
            shoot(QStringLiteral("firmware_offer"));
            click("newFirmwareDialog", "newFirmwareUpdate");
        });
        stage("bootloader", [this] { return m_keyboard.inBootloader() && visible("inoperableDeviceDialog"); }, [this] {
            report(QStringLiteral("Stage bootloader: %1 [%2]")
                       .arg(text("inoperableDeviceDialog", "inoperableText"),
                            text("inoperableDeviceDialog", "inoperableYes")));
            // The control panel's text for the inoperable entry, from the real feature.
            if (QQuickItem* panel = findItem(m_window->contentItem(), QStringLiteral("panelText")))
                report(QStringLiteral("Stage panel: %1").arg(
                    panel->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
            shoot(QStringLiteral("firmware_bootloader"));
            click("inoperableDeviceDialog", "inoperableYes");
        });
        stage("progress", [this] { return visible("firmwareUpdateDialog") && progress() > 0; }, [this] {
            report(QStringLiteral("Stage progress: %1, close button %2, closing locked %3")
                       .arg(progress())
                       .arg(itemOf("firmwareUpdateDialog", "firmwareUpdateClose")->isVisible() ? "shown" : "hidden")
                       .arg(m_window->property("closingLocked").toBool() ? "yes" : "no"));
            shoot(QStringLiteral("firmware_progress"));
        });
        stage("done", [this] {
            return m_keyboard.running() && !visible("firmwareUpdateDialog") && !visible("inoperableDeviceDialog")
                   && !visible("newFirmwareDialog");
        }, [this] {
            report(QStringLiteral("Stage done: release %1, closing locked %2")
                       .arg(m_keyboard.release(), 0, 16)
                       .arg(m_window->property("closingLocked").toBool() ? "yes" : "no"));
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
        });
    }

    void start() { QTimer::singleShot(kPollMs, this, [this] { poll(); }); }

private:
    struct Stage
    {
        QString name;
        std::function<bool()> reached;
        std::function<void()> act;
    };

    void stage(const char* name, std::function<bool()> reached, std::function<void()> act)
    {
        m_stages.push_back({QString::fromLatin1(name), std::move(reached), std::move(act)});
    }

    void poll()
    {
        if (m_index >= m_stages.size())
            return;
        const Stage& current = m_stages[m_index];
        if (current.reached()) {
            ++m_index;
            m_waited = 0;
            // Settled first, so that the picture shows the dialog open.
            QTimer::singleShot(kSettleMs, this, [this, act = current.act] {
                act();
                start();
            });
            return;
        }
        m_waited += kPollMs;
        if (m_waited > kStageTimeoutMs) {
            report(QStringLiteral("Stage %1 not reached").arg(current.name));
            QCoreApplication::exit(1);
            return;
        }
        start();
    }

    QObject* dialog(const char* name) const { return m_window->property(name).value<QObject*>(); }
    bool visible(const char* name) const { return QQmlProperty::read(dialog(name), QStringLiteral("visible")).toBool(); }
    QQuickItem* itemOf(const char* dialogName, const char* item) const
    {
        auto* content = QQmlProperty::read(dialog(dialogName), QStringLiteral("contentItem")).value<QQuickItem*>();
        QQuickItem* found = content ? findItem(content, QString::fromLatin1(item)) : nullptr;
        if (!found) {
            report(QStringLiteral("No %1 in %2").arg(QLatin1String(item), QLatin1String(dialogName)));
            QCoreApplication::exit(1);
        }
        return found;
    }
    QString text(const char* dialogName, const char* item) const
    {
        QQuickItem* found = itemOf(dialogName, item);
        return found ? found->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char('|')) : QString();
    }
    void click(const char* dialogName, const char* item) const
    {
        if (QQuickItem* button = itemOf(dialogName, item))
            QMetaObject::invokeMethod(button, "clicked");
    }
    int progress() const
    {
        QQuickItem* bar = itemOf("firmwareUpdateDialog", "firmwareProgress");
        return bar ? bar->property("value").toInt() : 0;
    }

    void shoot(const QString& state) const
    {
        const QString path = m_outDir + QLatin1Char('/') + state + QStringLiteral(".png");
        const QImage image = m_window->grabWindow();
        if (!image.isNull() && image.save(path))
            report(path);
    }

    QQuickWindow* m_window;
    FlowDevice& m_keyboard;
    QString m_outDir;
    std::vector<Stage> m_stages;
    size_t m_index = 0;
    int m_waited = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<FlowDevice> keyboard;
    std::unique_ptr<FlowDriver> driver;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                keyboard = std::make_unique<FlowDevice>(
                    plugFlowDevice(hid, qEnvironmentVariable("ZEL_FIRMWARE_FLOW_DEVICE", QStringLiteral("K87W"))));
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
