// The real program over an emulated wireless keyboard (a K87W running 0x0110)
// with the test firmware pack beside it (K87W 0x0111), taken through the
// two-stage firmware update as a user clicks it: the offer's "Prepare for
// update", the question once the keyboard is back under its bootloader
// identity, its "Yes", the progress, and the keyboard returning with its new
// version. Prints "Stage <name>: ..." as each stage is reached and writes its
// screenshot into ZEL_SCREENSHOT_DIR where the platform can grab the window.
// Quits when the keyboard is back with every firmware dialog closed, or with
// exit code 1 when a stage does not come in time.
//
// ZEL_FIRMWARE_FLOW_MODEL picks another device: "M3" (WCH bootloader; 0x0102
// to 0x0103) or "R8" (RZ bootloader; 0x0104 to 0x0105, a 16 KiB image) from the
// test pack, or "V65" below.
//
// "Z1" (0x0120 to 0x0121, a 10000-byte image) and "B7" (0x0103 to 0x0104, 6000
// bytes) restart into Nordic's serial bootloader: the emulated bootloader on a
// socat pseudo-terminal pair, listed by the serial-port enumerator, with a
// pack folder of the flow's own holding the init packet and the image.
//
// With ZEL_FIRMWARE_FLOW_MODEL=V65 the keyboard is an emulated V65 running
// 0x0200, restarting into NXP's MCU bootloader, and the pack is a folder of its
// own holding a V65 0x0201 image of ZEL_FIRMWARE_FLOW_IMAGE_SIZE bytes (100 by
// default). Its question counts down and starts the update without a click;
// "Stage done" lists every progress value the dialog's bar showed.
//
// With ZEL_FIRMWARE_FLOW_WRONG_IMAGE=1 the M3's pack is a folder of its own
// whose 0x0103 image has one byte changed: the bootloader takes it, and the
// mouse comes back in its bootloader. The flow then reaches "Stage help", the
// window's help after a failed update, instead of "Stage done", closes it with
// its "Ok", and ends at "Stage after failure": what the window shows, and what
// the mouse went through, kAfterFailureMs after the question is back, which is
// past its countdown had it run. The help says why: the reason, and that the
// image itself is the cause.
//
// With ZEL_FIRMWARE_FLOW_UNPLUG=1 the M3 is unplugged as its bootloader takes
// the block at 1024: the flow reaches "Stage help" with the reason the window
// gives, and ends there.
//
// With ZEL_FIRMWARE_FLOW_LATE=1 the M3 takes kLateGap to restart, and the
// program waits kLateWindow for it: the window says the update failed ("Stage
// help"), and the help is left open. The mouse then comes back running 0x0103:
// "Stage confirmed" is what the window shows then, the help closed and the
// confirmation open.

#include "EmulatedModels.h"
#include "WindowFlow.h"
#include "ZelMain.h"

#include "Evision/EvisionWirelessFlashDevice.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "NXP/NxpKeyboard.h"
#include "Nordic/NordicFlashDevice.h"
#include "RZ/RzFlashDevice.h"
#include "WCH/WchMouse.h"
#include "firmware/SyntheticImage.h"
#include "hid/FakeHidBackend.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The emulated keyboard the flow drives, whichever bootloader family it has.
struct FlowKeyboard
{
    std::shared_ptr<void> emulator;
    std::function<bool()> inBootloader;
    std::function<bool()> running;
    std::function<quint16()> release;
    // The question counts down and starts the update on its own.
    bool countdownStarts = false;
    // The progress dialog is seen open while the image is written.
    bool progressSeen = true;
    // The image is wrong: the device comes back without firmware.
    bool wrongImage = false;
    // The device is unplugged in the middle of its update, and not plugged in again.
    bool unplugged = false;
    // The device comes back running the new version after the program stopped waiting for it.
    bool late = false;
    // Run as the question for the device in its bootloader is answered.
    std::function<void()> beforeUpdate = [] {};
    // The erases and restarts the device went through, where the flow reports them.
    std::function<int()> erases = [] { return 0; };
    std::function<int()> restarts = [] { return 0; };
};

// Every value the progress bar takes, as it takes it.
class ProgressRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList values;
    // Run when the window makes its progress dialog.
    std::function<void()> onDialogMade;

public slots:
    void dialogMade()
    {
        if (onDialogMade)
            onDialogMade();
    }
    void record()
    {
        const int value = sender()->property("value").toInt();
        if (value > 0 && (values.isEmpty() || values.last() != QString::number(value)))
            values << QString::number(value);
    }
};

class FlowDriver : public WindowFlow
{
public:
    // Longer than the question's countdown of 9 s, with room for a loaded machine.
    static constexpr int kAfterFailureMs = 12000;

    FlowDriver(QQuickWindow* window, FlowKeyboard keyboard, QString outDir)
        : WindowFlow(window, std::move(outDir)), m_keyboard(std::move(keyboard))
    {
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
            if (QQuickItem* panel = findItem(this->window()->contentItem(), QStringLiteral("panelText")))
                report(QStringLiteral("Stage panel: %1").arg(
                    panel->property("text").toString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
            shoot(QStringLiteral("firmware_bootloader"));
            watchProgressBar();
            m_keyboard.beforeUpdate();
            if (!m_keyboard.countdownStarts)
                click("inoperableDeviceDialog", "inoperableYes");
        });
        // The dialog as it is the moment the bar has risen: a short update may
        // have ended by the time the stage acts.
        if (m_keyboard.progressSeen)
            stage("progress", [this] {
                if (!visible("firmwareUpdateDialog") || progress() <= 0)
                    return false;
                m_progressSeen = QStringLiteral("Stage progress: %1, close button %2, closing locked %3")
                                     .arg(progress())
                                     .arg(itemOf("firmwareUpdateDialog", "firmwareUpdateClose")->isVisible() ? "shown" : "hidden")
                                     .arg(closingLocked() ? "yes" : "no");
                return true;
            }, [this] {
            report(m_progressSeen);
            shoot(QStringLiteral("firmware_progress"));
        });
        if (m_keyboard.unplugged) {
            // Gone in the middle of its image: the window says so at once.
            stage("help", [this] { return !visible("firmwareUpdateDialog") && visible("firmwareHelpPopup"); }, [this] {
                reportHelp();
                shoot(QStringLiteral("firmware_unplugged"));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            });
            return;
        }
        if (m_keyboard.late) {
            // Not back in time: the window says the update failed, and the user leaves the help open.
            stage("help", [this] {
                return !m_keyboard.running() && !visible("firmwareUpdateDialog") && visible("firmwareHelpPopup");
            }, [this] {
                reportHelp();
                shoot(QStringLiteral("firmware_late_failure"));
            });
            // Back running the version written: the window says it went through after all.
            stage("confirmed", [this] { return m_keyboard.running() && visible("firmwareConfirmedPopup"); }, [this] {
                QObject* confirmed = dialog("firmwareConfirmedPopup");
                report(QStringLiteral("Stage confirmed: %1 / %2 / help %3, release %4")
                           .arg(confirmed->property("headerText").toString(),
                                confirmed->property("bodyText").toString(),
                                visible("firmwareHelpPopup") ? "shown" : "closed")
                           .arg(m_keyboard.release(), 0, 16));
                shoot(QStringLiteral("firmware_late_confirmed"));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            });
            return;
        }
        if (m_keyboard.wrongImage) {
            // Back in its bootloader after the restart: the entry it comes back as says the update failed.
            stage("help", [this] {
                return m_keyboard.inBootloader() && !visible("firmwareUpdateDialog") && visible("firmwareHelpPopup");
            }, [this] {
                reportHelp();
                shoot(QStringLiteral("firmware_help"));
                click("firmwareHelpPopup", "helpOk");
            });
            // The question is back for the entry that failed; it waits for the
            // user, where a countdown would write the same image once more.
            stage("after failure", [this] {
                return visible("inoperableDeviceDialog") && !visible("firmwareHelpPopup");
            }, [this] {
                report(QStringLiteral("Stage after failure: %1 [%2], shown %3, closing locked %4, erases %5, restarts %6")
                           .arg(text("inoperableDeviceDialog", "inoperableText"),
                                text("inoperableDeviceDialog", "inoperableYes"),
                                visible("inoperableDeviceDialog") ? "yes" : "no", closingLocked() ? "yes" : "no")
                           .arg(m_keyboard.erases())
                           .arg(m_keyboard.restarts()));
                shoot(QStringLiteral("firmware_after_failure"));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            }, kAfterFailureMs);
            return;
        }
        stage("done", [this] {
            return m_keyboard.running() && !visible("firmwareUpdateDialog") && !visible("inoperableDeviceDialog")
                   && !visible("newFirmwareDialog");
        }, [this] {
            report(QStringLiteral("Stage done: release %1, closing locked %2")
                       .arg(m_keyboard.release(), 0, 16)
                       .arg(closingLocked() ? "yes" : "no"));
            report(QStringLiteral("Stage done: progress %1").arg(m_progress.values.join(QLatin1Char(' '))));
            shoot(QStringLiteral("firmware_done"));
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
        });
    }

private:
    // The help as it shows: its title, text and button, then the reason and
    // the line on the image where each is shown.
    void reportHelp()
    {
        report(QStringLiteral("Stage help: %1 / %2 / %3")
                   .arg(text("firmwareHelpPopup", "helpTitle"), text("firmwareHelpPopup", "helpText"),
                        text("firmwareHelpPopup", "helpOk")));
        for (const char* name : {"helpReason", "helpImage"}) {
            QQuickItem* line = itemOf("firmwareHelpPopup", name);
            report(QStringLiteral("Stage help %1: %2").arg(QLatin1String(name),
                                                           line && line->isVisible() ? text("firmwareHelpPopup", name)
                                                                                     : QStringLiteral("(hidden)")));
        }
    }

    // Every value of the progress dialog's bar, from when "Yes" (or the
    // countdown) makes the dialog.
    void watchProgressBar()
    {
        m_progress.onDialogMade = [this] {
            if (QQuickItem* bar = itemOf("firmwareUpdateDialog", "firmwareProgress"))
                connect(bar, SIGNAL(valueChanged()), &m_progress, SLOT(record()));
        };
        if (dialog("firmwareUpdateDialog"))
            m_progress.dialogMade();
        else
            QQmlProperty(window(), QStringLiteral("firmwareUpdateDialog")).connectNotifySignal(&m_progress, SLOT(dialogMade()));
    }

    const FlowKeyboard m_keyboard;
    QString m_progressSeen;
    ProgressRecorder m_progress;
};

// A restart of the late M3, and how long the program waits for it: far apart,
// so that a loaded machine does not bring the mouse back in time.
constexpr std::chrono::milliseconds kLateGap{8000};
constexpr std::chrono::milliseconds kLateWindow{2000};

// The V65's image in a pack folder of the flow's own.
constexpr int kV65DefaultImageSize = 100;
const QString kV65File = QStringLiteral("V65/0201/NXP/0201.bin");

bool writeV65Pack(const QTemporaryDir& pack)
{
    const int size = qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_IMAGE_SIZE");
    const QByteArray image =
        Emu::SyntheticImage::makeCortexM(QStringLiteral("V65"), 0x0201, size > 0 ? size : kV65DefaultImageSize);
    QDir(pack.path()).mkpath(QFileInfo(kV65File).path());
    QFile file(pack.filePath(kV65File));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return false;
    IFwUpdate::setPackRootForTests(pack.path());
    return true;
}

// The M3's 0x0103 image with one byte changed, in a pack folder of the flow's own.
bool writeWrongM3Pack(const QTemporaryDir& pack)
{
    const QString path = QStringLiteral("M3/0103/WCH/0103.bin");
    QByteArray image = Emu::SyntheticImage::make(QStringLiteral("M3"), 0x0103, 4096);
    image[2048] = char(image.at(2048) ^ 0x01);
    QDir(pack.path()).mkpath(QFileInfo(path).path());
    QFile file(pack.filePath(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return false;
    IFwUpdate::setPackRootForTests(pack.path());
    return true;
}

// A Nordic model's update in a pack folder of the flow's own: <model>/<vvvv>/Nordic/<vvvv>.dat and .bin.
struct NordicModel
{
    quint16 release;
    quint16 newRelease;
    int imageSize;
};

const QMap<QString, NordicModel> kNordicModels{{QStringLiteral("Z1"), {0x0120, 0x0121, 10000}},
                                              {QStringLiteral("B7"), {0x0103, 0x0104, 6000}}};

bool writeNordicPack(const QTemporaryDir& pack, const QString& model)
{
    const NordicModel& nordic = kNordicModels[model];
    const QByteArray image = Emu::SyntheticImage::make(model, nordic.newRelease, nordic.imageSize);
    const QString folder = QStringLiteral("%1/%2/Nordic/").arg(model).arg(nordic.newRelease, 4, 16, QLatin1Char('0'));
    const QString name = QStringLiteral("%1").arg(nordic.newRelease, 4, 16, QLatin1Char('0'));
    QDir(pack.path()).mkpath(folder);
    const QList<QPair<QString, QByteArray>> files{
        {name + QStringLiteral(".dat"), Emu::NordicDfuDevice::initPacket(image, nordic.newRelease)},
        {name + QStringLiteral(".bin"), image}};
    for (const auto& [file, bytes] : files) {
        QFile out(pack.filePath(folder + file));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return false;
    }
    IFwUpdate::setPackRootForTests(pack.path());
    return true;
}

FlowKeyboard plugNordicDevice(FakeHid::FakeHidBackend& hid, FakeSerialPortEnumerator& ports, const QString& model)
{
    Emu::NordicFlashDevice::Options options;
    options.containerId = model.toLower();
    options.release = kNordicModels[model].release;
    if (model == QLatin1String("B7")) {
        options.productId = 0x4040;
        options.serialProductId = 0x4042;
        options.entryPacket = QByteArray::fromHex("A0FB020101");
        options.reportSize = 64;
        auto mouse = std::make_shared<EmulatedModels::Emulator>();
        options.plugRunning = [&hid, mouse, container = options.containerId](quint16 release,
                                                                               Emu::NordicFlashDevice::ReportSink sink) {
            *mouse = EmulatedModels::plugBraskMouse(hid, container, release, std::move(sink));
        };
    } else {
        auto keyboard = std::make_shared<EmulatedModels::Emulator>();
        options.plugCompanions = [&hid, keyboard, container = options.containerId](quint16 release) {
            *keyboard = EmulatedModels::plugMakerKeyboard(hid, container, 0x4026, release);
        };
    }
    auto device = std::make_shared<Emu::NordicFlashDevice>(hid, ports, options);
    Emu::NordicFlashDevice* raw = device.get();
    FlowKeyboard keyboard{device, [raw] { return raw->bootloader() != nullptr; }, [raw] { return raw->running(); },
                          [raw] { return raw->release(); }};
    // A few objects over a pseudo-terminal: over before a look at the dialog could catch it.
    keyboard.progressSeen = false;
    return keyboard;
}

template <class Emulator>
FlowKeyboard flowKeyboard(std::shared_ptr<Emulator> emulator)
{
    Emulator* device = emulator.get();
    return {emulator, [device] { return device->bootloader() != nullptr; },
            [device] { return device->running() != nullptr; }, [device] { return device->release(); }};
}

FlowKeyboard plugFlowKeyboard(FakeHid::FakeHidBackend& hid, FakeSerialPortEnumerator& ports, const QString& model)
{
    if (kNordicModels.contains(model))
        return plugNordicDevice(hid, ports, model);
    if (model == QLatin1String("V65")) {
        FlowKeyboard keyboard = flowKeyboard(std::make_shared<Emu::NxpKeyboard>(hid, Emu::NxpKeyboard::Options{}));
        keyboard.countdownStarts = true;
        keyboard.progressSeen = qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_IMAGE_SIZE") > kV65DefaultImageSize;
        return keyboard;
    }
    if (model == QLatin1String("M3")) {
        // A USB round trip per block, so that the progress is there to be seen.
        Emu::WchMouse::Options options;
        options.bootloaderLatency = std::chrono::milliseconds(4);
        const bool late = qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_LATE") == 1;
        if (late)
            options.restartGap = kLateGap;
        auto m3 = std::make_shared<Emu::WchMouse>(hid, options);
        FlowKeyboard mouse = flowKeyboard(m3);
        mouse.wrongImage = qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_WRONG_IMAGE") == 1;
        mouse.unplugged = qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_UNPLUG") == 1;
        mouse.late = late;
        if (mouse.unplugged) {
            mouse.beforeUpdate = [raw = m3.get()] {
                if (Emu::WchBootloaderDevice* boot = raw->bootloader())
                    boot->injectFault(FakeHid::Fault::Vanish, 1,
                                      Emu::WchBootloaderDevice::isCommand(Emu::WchBootloaderDevice::kWriteBlock, 1024));
            };
        }
        mouse.erases = [raw = m3.get()] { return raw->flash().erases(); };
        mouse.restarts = [raw = m3.get()] { return raw->restarts(); };
        return mouse;
    }
    if (model == QLatin1String("R8"))
        return flowKeyboard(std::make_shared<Emu::RzFlashDevice>(hid, Emu::RzFlashDevice::Options{}));
    return flowKeyboard(std::make_shared<Emu::EvisionWirelessFlashDevice>(hid, Emu::EvisionWirelessFlashDevice::Options{}));
}

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    const QString model = qEnvironmentVariable("ZEL_FIRMWARE_FLOW_MODEL");
    const bool v65 = model == QLatin1String("V65");
    QTemporaryDir v65Pack;
    if (v65 && !writeV65Pack(v65Pack)) {
        std::fprintf(stderr, "No pack folder for the V65\n");
        return 1;
    }
    QTemporaryDir wrongPack;
    if (model == QLatin1String("M3") && qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_WRONG_IMAGE") == 1
        && !writeWrongM3Pack(wrongPack)) {
        std::fprintf(stderr, "No pack folder for the wrong image\n");
        return 1;
    }
    QTemporaryDir nordicPack;
    if (kNordicModels.contains(model) && !writeNordicPack(nordicPack, model)) {
        std::fprintf(stderr, "No pack folder for the %s\n", qPrintable(model));
        return 1;
    }
    if (qEnvironmentVariableIntValue("ZEL_FIRMWARE_FLOW_LATE") == 1)
        FirmwareReturns::setWindowForTests(kLateWindow);
    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator ports;
    std::unique_ptr<FlowDriver> driver;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                FlowKeyboard keyboard = plugFlowKeyboard(hid, ports, model);
                driver = std::make_unique<FlowDriver>(window, std::move(keyboard), outDir);
                driver->start();
                return;
            }
        }
        std::fprintf(stderr, "No window to drive\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    driver.reset();
    return exitCode;
}

#include "FirmwareFlowMain.moc"
