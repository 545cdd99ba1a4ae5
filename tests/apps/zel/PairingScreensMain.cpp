// The real program over an emulated wireless device and its dongle, paired as
// a user does it: the dongle is selected, its device settings opened, "Pair"
// pressed; then the busy dialog, and either the paired dongle (its section, the
// device list, the badge) or the popup that asks for help. ZEL_PAIRING_SCENARIO
// picks the devices:
//   brask               a B7 in its Wifi mode and its B7D
//   brask-unacknowledged  the same, the mouse ignores the pairing command
//   evision             a K87W and its D87
//   evision-two         two K87W and a D87: the section asks for one keyboard
// It prints "Stage <name>: ..." as each stage is reached, writes a picture of
// each into ZEL_SCREENSHOT_DIR, and quits after the last one, or with exit code
// 1 when a stage does not come in time.

#include "FindItem.h"
#include "FlowStages.h"
#include "ZelMain.h"

#include "Brask/BraskWirelessSet.h"
#include "Evision/EvisionPairingRadio.h"
#include "Evision/EvisionWirelessDevice.h"
#include "L05-device-features-base/IPairing.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "hid/FakeHidBackend.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char('|'));
}

// The emulated devices of a scenario and what the driver asks of them.
struct Devices
{
    virtual ~Devices() = default;
    // What the devices took of the pairing, for the report.
    virtual QString pairingTrace() const = 0;
};

struct BraskDevices : Devices
{
    explicit BraskDevices(FakeHid::FakeHidBackend& hid, bool mouseAcknowledges)
        : set(hid, Emu::BraskMouseFirmware::kWifi)
    {
        set.mouse.setAcknowledgesPairing(mouseAcknowledges);
        // A mouse that takes its time, as over a real radio, so that the busy dialog is seen.
        set.mouseDevice.setLatency(std::chrono::milliseconds(400));
    }
    QString pairingTrace() const override
    {
        auto commands = [](const Emu::BraskDevice& device) {
            QStringList sent;
            for (const QByteArray& report : device.outputReports()) {
                if (report.size() > 1 && quint8(report.at(1)) == 0xFB)
                    sent << QString::fromLatin1(report.left(5).toHex(' ').toUpper());
            }
            return sent.join(QLatin1Char(','));
        };
        return QStringLiteral("mouse took [%1], dongle took [%2], acknowledged by [%3]")
            .arg(commands(set.mouseDevice), commands(set.dongleDevice), set.radio.acknowledgements().join(','));
    }

    Emu::BraskWirelessSet set;
};

struct EvisionDevices : Devices
{
    EvisionDevices(FakeHid::FakeHidBackend& hid, int keyboards)
    {
        for (int i = 0; i < keyboards; ++i)
            keyboard.push_back(std::make_unique<Emu::EvisionWirelessDevice>(
                hid, QStringLiteral("k87w-%1").arg(i), Emu::EvisionWirelessDevice::Kind::Keyboard));
        dongle = std::make_unique<Emu::EvisionWirelessDevice>(hid, QStringLiteral("d87"),
                                                              Emu::EvisionWirelessDevice::Kind::Dongle);
        radio = std::make_unique<Emu::EvisionPairingRadio>(keyboard.front()->pairing(), dongle->pairing(),
                                                           dongle->tables(), &keyboard.front()->tables());
    }
    QString pairingTrace() const override
    {
        return QStringLiteral("keyboard took [%1], dongle took [%2]")
            .arg(keyboard.front()->pairing().commands().join(','), dongle->pairing().commands().join(','));
    }

    std::vector<std::unique_ptr<Emu::EvisionWirelessDevice>> keyboard;
    std::unique_ptr<Emu::EvisionWirelessDevice> dongle;
    std::unique_ptr<Emu::EvisionPairingRadio> radio;
};

class PairingFlow : public FlowStages
{
public:
    PairingFlow(QQuickWindow* window, QQmlApplicationEngine& engine, const Devices& devices, bool expectPaired,
                bool onlyTheSection, QString outDir)
        : m_window(window), m_devices(devices), m_outDir(std::move(outDir))
    {
        m_model = qobject_cast<DevicesListModel*>(
            engine.rootContext()->contextProperty(QStringLiteral("DevicesListModel")).value<QObject*>());

        stage("section", [this, onlyTheSection] { return selectDongle() && settingsShowPairing(onlyTheSection); }, [this, onlyTheSection] {
            report(QStringLiteral("Stage section: %1 [Pair enabled=%2]")
                       .arg(sectionText(), pairButton()->isEnabled() ? "true" : "false"));
            shoot(QStringLiteral("pairing_section"));
            if (onlyTheSection) {
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
                return;
            }
            QMetaObject::invokeMethod(pairButton(), "clicked");
        });
        if (onlyTheSection)
            return;
        // At once: a gaming-brand pairing is over in a few milliseconds.
        stage("busy", [this] { return opened(pairingDialog()); }, [this] {
            report(QStringLiteral("Stage busy: settings open=%1").arg(visible(settings()) ? "true" : "false"));
            shoot(QStringLiteral("pairing_busy"));
        }, 0);
        if (expectPaired) {
            stage("paired", [this] { return !visible(pairingDialog()) && dongleConnected(); }, [this] {
                // The settings again, as the user reopens them.
                QMetaObject::invokeMethod(settings(), "open");
            });
            stage("reopened", [this] { return opened(settings()); }, [this] {
                report(QStringLiteral("Stage paired: %1 [Pair enabled=%2]; %3; wireless listed=%4; badge shown=%5")
                           .arg(sectionText(), pairButton()->isEnabled() ? "true" : "false", m_devices.pairingTrace(),
                                wirelessListed() ? "true" : "false", badgeShown() ? "true" : "false"));
                shoot(QStringLiteral("pairing_paired"));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            });
        } else {
            stage("failed", [this] { return !visible(pairingDialog()) && opened(failurePopup()); }, [this] {
                report(QStringLiteral("Stage failed: %1; %2; badge shown=%3")
                           .arg(QQmlProperty::read(failurePopup(), QStringLiteral("headerText")).toString(),
                                m_devices.pairingTrace(), badgeShown() ? "true" : "false"));
                shoot(QStringLiteral("pairing_failed"));
                QTimer::singleShot(kSettleMs, [] { QCoreApplication::quit(); });
            });
        }
    }

private:
    // ---- the program's objects

    QQuickItem* devicePanel() const
    {
        auto* content = m_window->property("mainContent").value<QObject*>();
        return content ? content->property("devicePanelItem").value<QQuickItem*>() : nullptr;
    }
    QObject* settings() const
    {
        QQuickItem* panel = devicePanel();
        return panel ? panel->property("deviceSettingsDialog").value<QObject*>() : nullptr;
    }
    QObject* pairingDialog() const
    {
        QObject* dialog = settings();
        return dialog ? dialog->property("pairingDevices").value<QObject*>() : nullptr;
    }
    QObject* failurePopup() const
    {
        QObject* dialog = pairingDialog();
        return dialog ? dialog->property("failurePopup").value<QObject*>() : nullptr;
    }
    static bool visible(QObject* popup) { return popup && popup->property("visible").toBool(); }
    static bool opened(QObject* popup) { return popup && popup->property("opened").toBool(); }

    QQuickItem* settingsItem(const char* name) const
    {
        auto* content = settings() ? settings()->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? findItem(content, QString::fromLatin1(name)) : nullptr;
    }
    QQuickItem* pairButton() const { return settingsItem("pairButton"); }
    QString sectionText() const
    {
        QQuickItem* label = settingsItem("pairingText");
        return label ? oneLine(label->property("text").toString()) : QStringLiteral("(no section)");
    }

    // The first listed device that carries the named pairing feature.
    int rowOf(const char* featureName) const
    {
        for (int row = 0; m_model && row < m_model->rowCount(); ++row) {
            const auto controller =
                m_model->index(row).data(DevicesListModel::ControllerRole).value<DeviceControllerWPtr>().lock();
            if (controller && controller->hasFeature(QString::fromLatin1(featureName)))
                return row;
        }
        return -1;
    }
    std::shared_ptr<IPairing> dongleFeature() const
    {
        const int row = rowOf("IPairing_Dongle");
        if (row < 0)
            return nullptr;
        const auto controller =
            m_model->index(row).data(DevicesListModel::ControllerRole).value<DeviceControllerWPtr>().lock();
        return controller ? controller->getFeature<IPairing>(true) : nullptr;
    }
    bool dongleConnected() const
    {
        const auto feature = dongleFeature();
        return feature && feature->isConnected();
    }
    bool wirelessListed() const
    {
        const int row = rowOf("IPairing_Wireless");
        return row >= 0 && !m_model->index(row).data(DevicesListModel::IsHiddenRole).toBool();
    }
    bool badgeShown() const
    {
        QQuickItem* badge = devicePanel() ? findItem(devicePanel(), QStringLiteral("dongleAttentionTag")) : nullptr;
        return badge && badge->isVisible();
    }

    // The user picks the dongle in the device strip.
    bool selectDongle()
    {
        const int row = rowOf("IPairing_Dongle");
        if (row < 0 || !devicePanel())
            return false;
        if (m_model->selectedRow() != row)
            m_model->setData(m_model->index(row), true, DevicesListModel::IsSelectedRole);
        return m_model->selectedRow() == row;
    }
    // Its settings, opened by "KB Settings", once the section has settled:
    // "Pair" offered, or the request for one keyboard.
    bool settingsShowPairing(bool onlyTheSection)
    {
        if (!visible(settings())) {
            if (QQuickItem* button = findItem(devicePanel(), QStringLiteral("kbSettings")); button && button->isEnabled())
                QMetaObject::invokeMethod(button, "clicked");
            return false;
        }
        QQuickItem* button = pairButton();
        if (!button || !button->isVisible())
            return false;
        return onlyTheSection ? sectionText().contains(QStringLiteral("ONE")) : button->isEnabled();
    }

    void shoot(const QString& state) const { FlowStages::shoot(m_window, m_outDir, state); }

    QQuickWindow* m_window;
    const Devices& m_devices;
    DevicesListModel* m_model = nullptr;
    QString m_outDir;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString scenario = qEnvironmentVariable("ZEL_PAIRING_SCENARIO", QStringLiteral("brask"));
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots")) + QLatin1Char('/') + scenario;
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<Devices> devices;
    std::unique_ptr<PairingFlow> flow;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                if (scenario.startsWith(QLatin1String("brask")))
                    devices = std::make_unique<BraskDevices>(hid, scenario == QLatin1String("brask"));
                else
                    devices = std::make_unique<EvisionDevices>(hid, scenario == QLatin1String("evision-two") ? 2 : 1);
                flow = std::make_unique<PairingFlow>(window, engine, *devices, scenario != QLatin1String("brask-unacknowledged"),
                                                     scenario == QLatin1String("evision-two"), outDir);
                flow->start();
                return;
            }
        }
        std::fprintf(stderr, "No window to drive\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    flow.reset();
    devices.reset();
    return exitCode;
}
