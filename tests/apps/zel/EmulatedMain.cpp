// The program over emulated hardware: a fake HID backend with catalogued
// models plugged in, for benchmarks and tests that need devices without a
// machine full of them. ZEL_EMULATED_KEYBOARDS says how many keyboards
// (default 4); ZEL_EMULATED_MODELS adds one device of each model it names,
// separated by commas (the names of EmulatedModels.cpp, for example "M5,M3").
//
// With ZEL_EMULATED_REPORT_MENU set it prints, for desktop tests that move the
// pointer, in the screen's pixels, where the window lies on the screen
// ("Window at x y scale s", "Window size w h"), and, within the window, where
// the laid-out content ends ("Content ends at x y") and the virtual device's
// button lies ("Virtual device button at x y"), and every change of the
// profiles menu's expansion ("Profiles menu expanded: 0|1"), the first at once.
// With ZEL_EMULATED_SHOT set to a file name too, the window as placed is saved
// there as a picture.
// Each line "plug" on its standard input plugs one more keyboard while it runs,
// and each line "lighting" changes the brightness of the first device with a
// lighting by one step (down at its top), as a user does on the lighting panel.
//
// The models with a battery report ZEL_EMULATED_BATTERY ("<level>,<charging>",
// for example "3,0") from the start, and a line "battery <level> <charging>"
// on its standard input sets it on all of them while it runs.

#include "FindItem.h"
#include "StdinCommands.h"
#include "ZelMain.h"

#include "EmulatedModels.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L08-devices-collection/DevicesList.h"
#include "hid/FakeHidBackend.h"

#include <QByteArray>
#include <QImage>
#include <QRegularExpression>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kDefaultKeyboards = 4;

void report(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Where the window is once the window manager has placed it; then the menu,
// made with the first device, looked for and read every 50 ms.
void reportMenu(QQuickWindow* window)
{
    auto* poll = new QTimer(window);
    auto* last = new int(-2);
    auto* shownPolls = new int(0);
    QObject::connect(poll, &QTimer::destroyed, [last, shownPolls] {
        delete last;
        delete shownPolls;
    });
    QObject::connect(poll, &QTimer::timeout, window, [window, last, shownPolls] {
        if (!window->isExposed())
            return;
        // Half a second after it shows, the window manager has placed it.
        if (*last == -2 && ++*shownPolls >= 10) {
            // In the screen's pixels, as the pointer moves.
            const qreal ratio = window->effectiveDevicePixelRatio();
            const auto pixels = [ratio](qreal value) { return QByteArray::number(qRound(value * ratio)); };
            report("Window at " + pixels(window->x()) + ' ' + pixels(window->y()) + " scale "
                   + QByteArray::number(ratio));
            report("Window size " + pixels(window->width()) + ' ' + pixels(window->height()));
            // Where the laid-out content ends, in the window.
            if (QQuickItem* content = findItem(window->contentItem(), QStringLiteral("designArea"))) {
                const QPointF end = content->mapToScene(QPointF(content->width(), content->height()));
                report("Content ends at " + pixels(end.x()) + ' ' + pixels(end.y()));
            }
            if (QQuickItem* button = findItem(window->contentItem(), QStringLiteral("virtualDeviceButton"))) {
                const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
                report("Virtual device button at " + pixels(centre.x()) + ' ' + pixels(centre.y()));
            }
            const QString shot = qEnvironmentVariable("ZEL_EMULATED_SHOT");
            if (!shot.isEmpty() && !window->grabWindow().save(shot))
                report("Cannot save " + shot.toUtf8());
            *last = -1;
        }
        if (*last == -2)
            return;
        QQuickItem* menu = findItem(window->contentItem(), QStringLiteral("profilesMenu"));
        if (!menu)
            return;
        const int expanded = menu->property("expanded").toBool() ? 1 : 0;
        if (expanded != *last)
            report("Profiles menu expanded: " + QByteArray::number(expanded));
        *last = expanded;
    });
    poll->start(50);
}

struct Plugged
{
    const EmulatedModels::Model* model;
    EmulatedModels::Emulator device;
};

// "<level> <charging>" or "<level>,<charging>"; false when malformed.
bool setBatteries(const std::vector<Plugged>& devices, const QString& text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[ ,]")), Qt::SkipEmptyParts);
    bool levelOk = false;
    bool chargingOk = false;
    const int level = parts.value(0).toInt(&levelOk);
    const int charging = parts.value(1).toInt(&chargingOk);
    if (parts.size() != 2 || !levelOk || !chargingOk)
        return false;
    for (const Plugged& plugged : devices) {
        if (plugged.model->setBattery)
            plugged.model->setBattery(plugged.device, level, charging != 0);
    }
    return true;
}

// One step of the first available lighting's brightness; false where there is none.
bool changeLighting()
{
    const DevicesList* list = DevicesList::instance();
    const QList<DeviceControllerPtr> devices = list ? list->devices() : QList<DeviceControllerPtr>();
    for (const DeviceControllerPtr& device : devices) {
        const std::shared_ptr<ILightings> lighting = device->getFeature<ILightings>(true);
        if (!lighting || !lighting->available())
            continue;
        const int brightness = lighting->getBrightness();
        lighting->setBrightness(brightness >= lighting->getMaxBrightness() ? brightness - 1 : brightness + 1);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    bool ok = false;
    int count = qEnvironmentVariableIntValue("ZEL_EMULATED_KEYBOARDS", &ok);
    if (!ok)
        count = kDefaultKeyboards;
    FakeHid::FakeHidBackend hid;
    // Plugging is announced, as udev announces it: the program scans then, not on a timer.
    hid.setAnnouncesChanges(true);
    std::vector<Plugged> devices;
    const EmulatedModels::Model* keyboard = EmulatedModels::find(QStringLiteral("K75"));
    for (int i = 0; i < count; ++i)
        devices.push_back({keyboard, keyboard->plug(hid, QStringLiteral("emulated-%1").arg(i))});
    const QStringList names = qEnvironmentVariable("ZEL_EMULATED_MODELS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        const EmulatedModels::Model* model = EmulatedModels::find(name.trimmed());
        if (!model) {
            std::fprintf(stderr, "No emulated model %s\n", qPrintable(name));
            return 2;
        }
        devices.push_back({model, model->plug(hid, QStringLiteral("emulated-") + model->name)});
    }
    if (qEnvironmentVariableIsSet("ZEL_EMULATED_BATTERY") && !setBatteries(devices, qEnvironmentVariable("ZEL_EMULATED_BATTERY"))) {
        std::fprintf(stderr, "ZEL_EMULATED_BATTERY is not \"<level>,<charging>\"\n");
        return 2;
    }
    const bool reportsMenu = qEnvironmentVariableIsSet("ZEL_EMULATED_REPORT_MENU");
    setZelInterfaceHook([&hid, &devices, keyboard, count, reportsMenu](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            auto* window = qobject_cast<QQuickWindow*>(root);
            if (!window)
                continue;
            if (reportsMenu)
                reportMenu(window);
            readCommands(window, [&hid, &devices, keyboard, plugged = count](const QByteArray& line) mutable {
                if (line == "plug")
                    devices.push_back({keyboard, keyboard->plug(hid, QStringLiteral("emulated-%1").arg(plugged++))});
                else if (line.startsWith("battery ") && !setBatteries(devices, QString::fromLatin1(line.mid(8))))
                    std::fprintf(stderr, "Not a battery state: %s\n", line.constData());
                else if (line == "lighting" && !changeLighting())
                    std::fprintf(stderr, "No lighting to change\n");
            });
        }
    });
    const int exitCode = zelMain(argc, argv);
    // The program's transports are gone; the emulators can go.
    devices.clear();
    return exitCode;
}
