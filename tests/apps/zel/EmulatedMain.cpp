// The program over emulated hardware: a fake HID backend with chip-vendor
// keyboards of a catalogued model plugged in, for benchmarks and tests that
// need devices without a machine full of them. ZEL_EMULATED_KEYBOARDS says how
// many (default 4).
//
// With ZEL_EMULATED_REPORT_MENU set it prints, for desktop tests that move the
// pointer, where the window and the virtual device's button lie, in screen
// pixels ("Window at x y scale s"), and every change of the
// profiles menu's expansion ("Profiles menu expanded: 0|1"), the first at once.
// Each line "plug" on its standard input plugs one more keyboard while it runs.

#include "FindItem.h"
#include "ZelMain.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "hid/FakeHidBackend.h"

#include <QByteArray>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

constexpr int kDefaultKeyboards = 4;
// A keyboard of the catalogue: its configuration, raw and boot interfaces.
constexpr quint16 kProductId = 0x4002;
constexpr quint16 kReleaseNumber = 0x0105;

std::unique_ptr<Emu::EvisionTableDevice> plugKeyboard(FakeHid::FakeHidBackend& hid, int number)
{
    const QString container = QStringLiteral("emulated-%1").arg(number);
    const QByteArray path = "/dev/hidraw-emulated-" + QByteArray::number(number);
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.containerId = container;
    options.interfaceNumber = 2;
    options.usagePage = 0xFF13;
    options.usage = 0x0001;
    options.releaseNumber = kReleaseNumber;
    auto keyboard = std::make_unique<Emu::EvisionTableDevice>(hid, path + "-2", options);
    keyboard->setTable(0x05, QByteArray(128, '\0'));
    // The raw endpoint is the second collection of its interface, after the media keys.
    hid.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0x000C, 0x0001,
                                            kReleaseNumber),
                     container);
    hid.addCollection(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0xFF60, 0x0061,
                                             kReleaseNumber));
    hid.addInterface(FakeHid::interfaceInfo(path + "-0", VendorIds::kMaker, kProductId, 0, 0x0001, 0x0006,
                                            kReleaseNumber),
                     container);
    return keyboard;
}

void report(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// The menu is loaded after the window: looked for, then read, every 50 ms.
void reportMenu(QQuickWindow* window)
{
    auto* poll = new QTimer(window);
    auto* last = new int(-1);
    QObject::connect(poll, &QTimer::destroyed, [last] { delete last; });
    QObject::connect(poll, &QTimer::timeout, window, [window, last] {
        QQuickItem* menu = findItem(window->contentItem(), QStringLiteral("profilesMenu"));
        if (!menu || !window->isExposed())
            return;
        if (*last < 0) {
            // In the screen's pixels, as the pointer moves.
            const qreal ratio = window->effectiveDevicePixelRatio();
            const auto pixels = [ratio](qreal value) { return QByteArray::number(qRound(value * ratio)); };
            report("Window at " + pixels(window->x()) + ' ' + pixels(window->y()) + " scale "
                   + QByteArray::number(ratio));
            if (QQuickItem* button = findItem(window->contentItem(), QStringLiteral("virtualDeviceButton"))) {
                const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
                report("Virtual device button at " + pixels(centre.x()) + ' ' + pixels(centre.y()));
            }
        }
        const int expanded = menu->property("expanded").toBool() ? 1 : 0;
        if (expanded != *last)
            report("Profiles menu expanded: " + QByteArray::number(expanded));
        *last = expanded;
    });
    poll->start(50);
}

} // namespace

int main(int argc, char* argv[])
{
    bool ok = false;
    int count = qEnvironmentVariableIntValue("ZEL_EMULATED_KEYBOARDS", &ok);
    if (!ok)
        count = kDefaultKeyboards;
    FakeHid::FakeHidBackend hid;
    std::vector<std::unique_ptr<Emu::EvisionTableDevice>> keyboards;
    for (int i = 0; i < count; ++i)
        keyboards.push_back(plugKeyboard(hid, i));
    if (qEnvironmentVariableIsSet("ZEL_EMULATED_REPORT_MENU")) {
        setZelInterfaceHook([&hid, &keyboards](QQmlApplicationEngine& engine) {
            for (QObject* root : engine.rootObjects()) {
                if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                    reportMenu(window);
                    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, window);
                    QObject::connect(input, &QSocketNotifier::activated, window, [&hid, &keyboards, input] {
                        char line[64];
                        const ssize_t length = ::read(STDIN_FILENO, line, sizeof(line));
                        if (length <= 0) {
                            input->setEnabled(false);
                            return;
                        }
                        if (QByteArray(line, int(length)).startsWith("plug"))
                            keyboards.push_back(plugKeyboard(hid, int(keyboards.size())));
                    });
                }
            }
        });
    }
    const int exitCode = zelMain(argc, argv);
    // The program's transports are gone; the emulators can go.
    keyboards.clear();
    return exitCode;
}
