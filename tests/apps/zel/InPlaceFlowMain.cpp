// The real program over one emulated device updated in place (ZEL_INPLACE_MODEL:
// "T2" with short Telink reports, "T3" with long ones, or "P1" through its
// Realtek update interface), running release 0x0100, with the test firmware
// pack beside it, taken through the update as a user clicks it: the offer, its
// "Update firmware", the progress, and the device back with its new version.
// Prints "Stage <name>: ..." as each stage is reached, every install progress
// value the feature reports ("Progress: 1 2 3 ..."), and writes the stages'
// screenshots into ZEL_SCREENSHOT_DIR. Quits when the device is back with every
// firmware dialog closed, or with exit code 1 when a stage does not come in time.

#include "WindowFlow.h"
#include "ZelMain.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "Telink/TelinkOtaDevice.h"
#include "hid/FakeHidBackend.h"

#include <QQmlApplicationEngine>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr quint16 kRunning = 0x0100;
// A round trip of the emulated update interfaces, so that the progress can be
// watched: P1's few packets still take a couple of seconds.
constexpr std::chrono::milliseconds kTelinkLatency{5};
constexpr std::chrono::milliseconds kRealtekLatency{50};

// One emulated device: whether it has restarted and is back, and the release it runs.
struct Device
{
    std::function<bool()> back;
    std::function<quint16()> release;
};

class Rig
{
public:
    Rig(FakeHid::FakeHidBackend& hid, const QString& model) : m_hid(hid)
    {
        if (model == QLatin1String("P1"))
            plugP1();
        else
            plugTelink(model == QLatin1String("T3"));
    }

    const Device& device() const { return m_device; }

private:
    void plugTelink(bool longReports)
    {
        Emu::TelinkOtaDevice::Options options;
        options.longReports = longReports;
        options.model = longReports ? QStringLiteral("T3") : QStringLiteral("T2");
        options.endpoint.containerId = options.model;
        options.endpoint.productId = longReports ? 0x4061 : 0x4060;
        options.endpoint.usage = longReports ? 0x0002 : 0x0001;
        options.release = kRunning;
        options.endpoint.latency = kTelinkLatency;
        m_telink = std::make_unique<Emu::TelinkOtaDevice>(m_hid, options);
        m_device = {[this] { return m_telink->restarts() == 1 && m_telink->present(); },
                    [this] { return m_telink->info().releaseNumber; }};
    }

    // The desk pad: its configuration interface beside the update interface,
    // both back at every restart with the release then running.
    void plugP1()
    {
        Emu::RealtekUpdateDevice::Options options;
        options.endpoint.containerId = QStringLiteral("P1");
        options.release = kRunning;
        options.endpoint.latency = kRealtekLatency;
        options.endpoint.plugCompanions = [this](quint16 release) {
            Emu::EvisionTableDevice::Options pad;
            pad.vendorId = VendorIds::kMaker;
            pad.productId = 0x4050;
            pad.containerId = QStringLiteral("P1");
            pad.interfaceNumber = 1;
            pad.usagePage = 0xFF13;
            pad.releaseNumber = release;
            // The pad's firmware takes its header and flag checksummed only.
            pad.formRules = {{0x06, 0, 1 << 24, true, {}}, {0x3D, 0, 1 << 24, true, {}}};
            const QByteArray path = "/dev/hidraw-P1-1." + QByteArray::number(int(m_pads.size()));
            m_pads.push_back(std::make_unique<Emu::EvisionTableDevice>(m_hid, path, pad));
        };
        m_realtek = std::make_unique<Emu::RealtekUpdateDevice>(m_hid, options);
        m_device = {[this] { return m_realtek->restarts() == 1 && m_realtek->present(); },
                    [this] { return m_realtek->release(); }};
    }

    FakeHid::FakeHidBackend& m_hid;
    Device m_device;
    std::unique_ptr<Emu::TelinkOtaDevice> m_telink;
    std::unique_ptr<Emu::RealtekUpdateDevice> m_realtek;
    std::vector<std::unique_ptr<Emu::EvisionTableDevice>> m_pads; // kept until the program has let go
};

class FlowDriver : public WindowFlow
{
public:
    FlowDriver(QQuickWindow* window, const Device& device, QString outDir)
        : WindowFlow(window, std::move(outDir)), m_device(device)
    {
        stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] {
            report(QStringLiteral("Stage offer: %1 (%2 to %3)")
                       .arg(text("newFirmwareDialog", "newFirmwareUpdate"), firmware("deviceVersionText"),
                            firmware("lastVersionText")));
            watchProgress();
            shoot(QStringLiteral("inplace_offer"));
            click("newFirmwareDialog", "newFirmwareUpdate");
        });
        stage("progress", [this] { return visible("firmwareUpdateDialog") && progress() > 0; }, [this] {
            report(QStringLiteral("Stage progress: closing locked %1").arg(closingLocked() ? "yes" : "no"));
            shoot(QStringLiteral("inplace_progress"));
        });
        stage("done", [this] {
            return m_device.back() && !visible("firmwareUpdateDialog") && !visible("newFirmwareDialog")
                   && firmware("deviceVersionText") == QString::number(m_device.release(), 16);
        }, [this] {
            QStringList values;
            for (const int value : m_progress)
                values << QString::number(value);
            report(QStringLiteral("Progress: %1").arg(values.join(QLatin1Char(' '))));
            report(QStringLiteral("Stage done: version %1, closing locked %2")
                       .arg(firmware("deviceVersionText"), closingLocked() ? "yes" : "no"));
            shoot(QStringLiteral("inplace_done"));
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
        });
    }

private:
    // Every value the update feature reports, from the start of the update on.
    void watchProgress()
    {
        auto* feature = qobject_cast<IFwUpdate*>(
            QQmlProperty::read(dialog("newFirmwareDialog"), QStringLiteral("feature")).value<QObject*>());
        if (!feature) {
            report(QStringLiteral("No firmware feature"));
            QCoreApplication::exit(1);
            return;
        }
        connect(feature, &IFwUpdate::installProgressChanged, this, [this](int value) { m_progress << value; });
    }

    // A property of the selected device's firmware, as the firmware dialogs see
    // it (the offer, made first, shares it with the progress dialog).
    QString firmware(const char* property) const
    {
        auto* device = QQmlProperty::read(dialog("newFirmwareDialog"), QStringLiteral("device")).value<QObject*>();
        return device ? device->property(property).toString() : QString();
    }

    const Device& m_device;
    QList<int> m_progress;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    const QString model = qEnvironmentVariable("ZEL_INPLACE_MODEL", QStringLiteral("T2"));
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<Rig> rig;
    std::unique_ptr<FlowDriver> driver;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                rig = std::make_unique<Rig>(hid, model);
                driver = std::make_unique<FlowDriver>(window, rig->device(), outDir);
                driver->start();
                return;
            }
        }
        std::fprintf(stderr, "No window to drive\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    driver.reset();
    rig.reset();
    return exitCode;
}
