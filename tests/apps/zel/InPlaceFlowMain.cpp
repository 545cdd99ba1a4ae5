// The real program over one emulated device updated in place (ZEL_INPLACE_MODEL:
// "T2" with short Telink reports, "T3" with long ones, or "P1" through its
// Realtek update interface), running release 0x0100, with the test firmware
// pack beside it, taken through the update as a user clicks it: the offer, its
// "Update firmware", the progress, and the device back with its new version.
// The device waits to restart until the progress has been seen, however fast
// the build sends the image.
//
// With ZEL_INPLACE_OTHER an up-to-date T3 is plugged in first, and selected as
// soon as the update has sent its first data; the updating device then either
// restarts with its new firmware once the window has been asked to close
// ("restart"), or is unplugged in the middle of the transfer and plugged in
// again ("replug").
//
// Prints "Stage <name>: ..." as each stage is reached, every install progress
// value the feature reports ("Progress: 1 2 3 ..."), the values at which the
// window could have been closed ("Unlocked at: ..."), and writes the stages'
// screenshots into ZEL_SCREENSHOT_DIR. Quits when the device is back, or with
// exit code 1 when a stage does not come in time.

#include "WindowFlow.h"
#include "ZelMain.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"
#include "Realtek/RealtekUpdateDevice.h"
#include "Telink/TelinkOtaDevice.h"
#include "hid/FakeHidBackend.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr quint16 kRunning = 0x0100;
// The newest T3 firmware of the test pack: a T3 running it is offered nothing.
constexpr quint16 kNewestT3 = 0x0102;
// A round trip of the emulated update interfaces, so that the progress can be
// watched: P1's few packets still take a couple of seconds.
constexpr std::chrono::milliseconds kTelinkLatency{5};
constexpr std::chrono::milliseconds kRealtekLatency{50};
// The update request at which the "replug" device leaves, well inside the transfer.
constexpr int kUnplugAtRequest = 40;

enum class Other { None, Restart, Replug };

// One emulated device: whether it has restarted and is back, the release it
// runs, its restart (which the flow may hold) and its update interface.
struct Device
{
    std::function<bool()> back;
    std::function<quint16()> release;
    std::function<FakeHid::RestartingEndpoint&()> endpoint;
    std::function<void(int request)> vanishAt;
};

class Rig
{
public:
    Rig(FakeHid::FakeHidBackend& hid, QString model) : m_hid(hid), m_model(std::move(model)) {}

    void plugUpdated()
    {
        if (m_model == QLatin1String("P1"))
            plugP1();
        else
            plugTelink(m_model == QLatin1String("T3"));
    }

    // A T3 beside it, already up to date.
    void plugOther()
    {
        Emu::TelinkOtaDevice::Options options;
        options.longReports = true;
        options.model = QStringLiteral("T3");
        options.release = kNewestT3;
        options.endpoint.path = "/dev/hidraw-other";
        options.endpoint.containerId = QStringLiteral("other");
        options.endpoint.productId = 0x4061;
        options.endpoint.usage = 0x0002;
        m_other = std::make_unique<Emu::TelinkOtaDevice>(m_hid, options);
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
                    [this] { return m_telink->info().releaseNumber; },
                    [this]() -> FakeHid::RestartingEndpoint& { return m_telink->endpoint(); },
                    [this](int request) { m_telink->setVanishAtRequest(request); }};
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
                    [this] { return m_realtek->release(); },
                    [this]() -> FakeHid::RestartingEndpoint& { return m_realtek->endpoint(); },
                    [this](int packet) { m_realtek->setVanishAtPacket(packet); }};
    }

    FakeHid::FakeHidBackend& m_hid;
    const QString m_model;
    Device m_device;
    std::unique_ptr<Emu::TelinkOtaDevice> m_telink;
    std::unique_ptr<Emu::RealtekUpdateDevice> m_realtek;
    std::unique_ptr<Emu::TelinkOtaDevice> m_other;
    std::vector<std::unique_ptr<Emu::EvisionTableDevice>> m_pads; // kept until the program has let go
};

class FlowDriver : public WindowFlow
{
public:
    FlowDriver(QQuickWindow* window, Rig& rig, Other other, QString outDir)
        : WindowFlow(window, std::move(outDir)), m_rig(rig), m_other(other)
    {
        if (m_other == Other::None) {
            m_rig.plugUpdated();
        } else {
            m_rig.plugOther();
            stage("other listed", [this] { return devices()->rowCount() == 1; }, [this] {
                report(QStringLiteral("Stage other listed"));
                m_rig.plugUpdated();
            });
        }
        stage("offer", [this] { return visible("newFirmwareDialog"); }, [this] {
            report(QStringLiteral("Stage offer: %1 (%2 to %3)")
                       .arg(text("newFirmwareDialog", "newFirmwareUpdate"), firmware("deviceVersionText"),
                            firmware("lastVersionText")));
            watchProgress();
            if (m_other == Other::Replug)
                device().vanishAt(kUnplugAtRequest);
            else
                device().endpoint().holdRestart();
            shoot(QStringLiteral("inplace_offer"));
            click("newFirmwareDialog", "newFirmwareUpdate");
        });
        switch (m_other) {
        case Other::None:
            stage("progress", [this] { return visible("firmwareUpdateDialog") && progress() > 0; }, [this] {
                report(QStringLiteral("Stage progress: closing locked %1").arg(yesNo(closingLocked())));
                shoot(QStringLiteral("inplace_progress"));
                device().endpoint().releaseRestart();
            });
            stageDone();
            break;
        case Other::Restart:
            stage("restart due", [this] { return m_otherSelected && device().endpoint().restartWaiting(); }, [this] {
                report(QStringLiteral("Stage restart due: %1").arg(locks()));
                device().endpoint().releaseRestart();
            });
            stageDone();
            break;
        case Other::Replug:
            // Gone from the list: its update has ended with it.
            stage("unplugged", [this] { return m_otherSelected && devices()->rowCount() == 1; }, [this] {
                report(QStringLiteral("Stage unplugged: closing locked %1").arg(yesNo(closingLocked())));
                reportProgress();
                m_rig.device().endpoint().interface()->replug();
            });
            // Found again, with its old firmware, and offered the update once more.
            stage("back", [this] {
                return devices()->rowCount() == 2 && visible("newFirmwareDialog")
                       && firmware("deviceVersionText") == QString::number(kRunning, 16);
            }, [this] {
                report(QStringLiteral("Stage back: version %1 offered %2, closing locked %3")
                           .arg(firmware("deviceVersionText"), firmware("lastVersionText"), yesNo(closingLocked())));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            });
            break;
        }
    }

private:
    static QString yesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

    const Device& device() const { return m_rig.device(); }
    QAbstractItemModel* devices() const
    {
        return qobject_cast<QAbstractItemModel*>(window()->property("devicesListModel").value<QObject*>());
    }

    void stageDone()
    {
        stage("done", [this] {
            return device().back() && !visible("firmwareUpdateDialog") && !visible("newFirmwareDialog")
                   && firmware("deviceVersionText") == QString::number(device().release(), 16);
        }, [this] {
            reportProgress();
            report(QStringLiteral("Stage done: version %1, closing locked %2")
                       .arg(firmware("deviceVersionText"), yesNo(closingLocked())));
            shoot(QStringLiteral("inplace_done"));
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
        });
    }

    // Every value the update feature reports, from the start of the update on,
    // and whether the window was locked when it came.
    void watchProgress()
    {
        auto* feature = qobject_cast<IFwUpdate*>(
            QQmlProperty::read(dialog("newFirmwareDialog"), QStringLiteral("feature")).value<QObject*>());
        if (!feature) {
            report(QStringLiteral("No firmware feature"));
            QCoreApplication::exit(1);
            return;
        }
        connect(feature, &IFwUpdate::installProgressChanged, this, [this](int value) {
            m_progress << value;
            if (!closingLocked())
                m_unlockedAt << value;
            if (m_other != Other::None && !m_otherSelected)
                selectOther();
        });
    }

    // Selects the device that is not updating, as a click on its row does,
    // and asks the window to close, as the system does.
    void selectOther()
    {
        m_otherSelected = true;
        QAbstractItemModel* model = devices();
        const int selectedRole = model->roleNames().key("isSelected");
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (!index.data(selectedRole).toBool()) {
                model->setData(index, true, selectedRole);
                break;
            }
        }
        report(QStringLiteral("Stage other selected: %1").arg(locks()));
    }

    // What an update in progress locks, and whether a close request was refused.
    QString locks() const
    {
        const bool locked = closingLocked();
        const bool scanning = devices()->property("enableAutoSelect").toBool();
        window()->close();
        return QStringLiteral("closing locked %1, still open after a close request %2, scanning %3")
            .arg(yesNo(locked), yesNo(window()->isVisible()), scanning ? "on" : "paused");
    }

    void reportProgress() const
    {
        QStringList values;
        for (const int value : m_progress)
            values << QString::number(value);
        report(QStringLiteral("Progress: %1").arg(values.join(QLatin1Char(' '))));
        QStringList unlocked;
        for (const int value : m_unlockedAt)
            unlocked << QString::number(value);
        report(QStringLiteral("Unlocked at: %1").arg(unlocked.isEmpty() ? "none" : unlocked.join(QLatin1Char(' '))));
    }

    // A property of the selected device's firmware, as the firmware dialogs see
    // it (the offer, made first, shares it with the progress dialog).
    QString firmware(const char* property) const
    {
        auto* device = QQmlProperty::read(dialog("newFirmwareDialog"), QStringLiteral("device")).value<QObject*>();
        return device ? device->property(property).toString() : QString();
    }

    Rig& m_rig;
    const Other m_other;
    bool m_otherSelected = false;
    QList<int> m_progress;
    QList<int> m_unlockedAt;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    const QString model = qEnvironmentVariable("ZEL_INPLACE_MODEL", QStringLiteral("T2"));
    const QString otherName = qEnvironmentVariable("ZEL_INPLACE_OTHER");
    const Other other = otherName == QLatin1String("restart") ? Other::Restart
                        : otherName == QLatin1String("replug") ? Other::Replug
                                                               : Other::None;
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<Rig> rig;
    std::unique_ptr<FlowDriver> driver;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                rig = std::make_unique<Rig>(hid, model);
                driver = std::make_unique<FlowDriver>(window, *rig, other, outDir);
                // A window closed in the middle of the flow takes its driver with it.
                QObject::connect(window, &QObject::destroyed, [&driver] { driver.reset(); });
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
