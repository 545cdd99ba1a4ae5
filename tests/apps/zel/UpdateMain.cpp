// The real program with its update module pointed at a local HTTPS test server
// (ZEL_UPDATE_TEST_HOST, trusted through the authority in ZEL_UPDATE_TEST_CA)
// and a hook that drives the update dialogs like a user:
// - it reports on stdout when the offer or the status dialog opens, with what
//   the window shows of the offer (top-strip dot, tray icon, settings entry);
// - with ZEL_UPDATE_TEST_PRESS=updateNow it presses "Update now" on the offer;
//   with ZEL_UPDATE_TEST_PRESS=check it runs a manual check once the first
//   one has been answered; with ZEL_UPDATE_TEST_PRESS=checkButton it then opens
//   Settings > SW Version instead, reports what the page says
//   ("SW Version page: <text>") and presses "Check for Update"; with
//   ZEL_UPDATE_TEST_PRESS=checkWhileRunning it asks for a check at once, while
//   the first one still runs;
// - the failure popup's reason is reported as "Failure reason: <text>";
// - ZEL_UPDATE_TEST_STALL_MS shortens the module's stall time-out,
//   ZEL_UPDATE_TEST_DEADLINE_MS the index request's and the downloads' deadlines;
// - with ZEL_SCREENSHOT_DIR it writes a picture of each dialog it sees;
// - with ZEL_UPDATE_TEST_RUNNING_VERSION it counts itself as that version from
//   the first index reply on, so that this build is the newer release on offer.
// None of this is in the product: only this test build sets these options.

#include "ZelMain.h"

#include "UpdateModule/UpdateModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSettleMs = 500;

QObject* dialog(QQuickWindow* window, const char* name)
{
    return window->property(name).value<QObject*>();
}

bool visibleFlag(QQuickWindow* window, const char* objectName)
{
    auto* item = window->findChild<QQuickItem*>(QLatin1String(objectName));
    return item && item->isVisible();
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void shoot(QQuickWindow* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QTimer::singleShot(kSettleMs, window, [window, dir, name] {
        QDir().mkpath(dir);
        const QImage image = window->grabWindow();
        if (!image.isNull())
            image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    });
}

// Presses a button of a dialog as a click would.
void press(QObject* dialogObject, const char* buttonName)
{
    auto* contentItem = dialogObject->property("contentItem").value<QObject*>();
    QObject* button = contentItem ? contentItem->findChild<QObject*>(QLatin1String(buttonName)) : nullptr;
    if (!button) {
        report(QStringLiteral("No button %1").arg(QLatin1String(buttonName)));
        return;
    }
    QMetaObject::invokeMethod(button, "clicked");
}

// Opens Settings > SW Version as a user would, tells what the page says of the
// version on offer, and presses "Check for Update".
void checkFromTheSettings(QQuickWindow* window)
{
    constexpr int kSwVersionPage = 4;
    QVariant dialogValue;
    QMetaObject::invokeMethod(window, "openSettings", Q_RETURN_ARG(QVariant, dialogValue),
                              Q_ARG(QVariant, kSwVersionPage));
    auto* settings = dialogValue.value<QObject*>();
    if (!settings) {
        report(QStringLiteral("No settings dialog"));
        return;
    }
    QTimer::singleShot(kSettleMs, window, [window, settings] {
        auto* page = settings->property("currentPage").value<QObject*>();
        auto* newVersion = page ? page->findChild<QObject*>(QStringLiteral("newVersion")) : nullptr;
        auto* button = page ? page->findChild<QObject*>(QStringLiteral("checkForUpdate")) : nullptr;
        if (!newVersion || !button) {
            report(QStringLiteral("No SW Version page"));
            return;
        }
        report(QStringLiteral("SW Version page: %1").arg(newVersion->property("text").toString()));
        shoot(window, QStringLiteral("sw_version_page"));
        QTimer::singleShot(kSettleMs * 2, button, [button] { QMetaObject::invokeMethod(button, "clicked"); });
    });
}

void driveDialogs(QQuickWindow* window)
{
    const QString action = qEnvironmentVariable("ZEL_UPDATE_TEST_PRESS");
    auto* watcher = new QTimer(window);
    watcher->setInterval(50);
    QObject::connect(watcher, &QTimer::timeout, window, [=, offerShown = false, statusState = -1]() mutable {
        // Each dialog exists from when the window first opens it.
        QObject* offer = dialog(window, "softwareUpdateDialog");
        QObject* status = dialog(window, "softwareStatusDialog");
        const bool offerOpen = offer && offer->property("opened").toBool();
        if (offerOpen && !offerShown) {
            offerShown = true;
            report(QStringLiteral("Offer shown: version=%1 manual=%2 dot=%3 tray=%4")
                       .arg(UpdateModule::instance()->newSwVersion())
                       .arg(yesNo(offer->property("manuallyOpened").toBool()),
                            yesNo(visibleFlag(window, "updateDot")),
                            yesNo(window->property("trayIcon").value<QObject*>()->property("updateAvailable").toBool())));
            shoot(window, QStringLiteral("update_offer"));
            if (action == QLatin1String("updateNow"))
                QTimer::singleShot(kSettleMs * 2, offer, [offer] { press(offer, "updateNow"); });
        }
        const bool statusOpen = status && status->property("opened").toBool();
        const int state = statusOpen ? status->property("status").toInt() : -1;
        if (state != statusState) {
            statusState = state;
            if (statusOpen) {
                report(QStringLiteral("Status dialog: %1").arg(state));
                auto* contentItem = status->property("contentItem").value<QObject*>();
                auto* reason = contentItem ? contentItem->findChild<QQuickItem*>(QStringLiteral("statusReason")) : nullptr;
                if (reason && reason->isVisible())
                    report(QStringLiteral("Failure reason: %1").arg(reason->property("text").toString()));
                shoot(window, QStringLiteral("update_status_%1").arg(state));
            }
        }
    });
    watcher->start();

    if (action == QLatin1String("checkWhileRunning")) {
        UpdateModule* module = UpdateModule::instance();
        report(QStringLiteral("Asked while a check runs: %1").arg(yesNo(module->updatesCheckInProgress())));
        module->checkUpdates(true);
    }
    if (action == QLatin1String("check") || action == QLatin1String("checkButton")) {
        UpdateModule* module = UpdateModule::instance();
        auto checkOnce = std::make_shared<QMetaObject::Connection>();
        const bool button = action == QLatin1String("checkButton");
        auto afterFirst = [module, checkOnce, window, button] {
            QObject::disconnect(*checkOnce);
            if (button)
                QTimer::singleShot(0, window, [window] { checkFromTheSettings(window); });
            else
                QTimer::singleShot(0, module, [module] { module->checkUpdates(true); });
        };
        if (!module->updatesCheckInProgress())
            afterFirst();
        else
            *checkOnce = QObject::connect(module, &UpdateModule::updatesCheckInProgressChanged, module,
                                          [afterFirst](bool running) {
                                              if (!running)
                                                  afterFirst();
                                          });
    }
}

} // namespace

int main(int argc, char* argv[])
{
    UpdateModule::Options options;
    options.server.host = qEnvironmentVariable("ZEL_UPDATE_TEST_HOST");
    options.server.extraCaCertificates = QSslCertificate::fromPath(qEnvironmentVariable("ZEL_UPDATE_TEST_CA"));
    bool stallSet = false;
    const int stallMs = qEnvironmentVariableIntValue("ZEL_UPDATE_TEST_STALL_MS", &stallSet);
    if (stallSet && stallMs > 0)
        options.stallTimeout = std::chrono::milliseconds(stallMs);
    bool deadlineSet = false;
    const int deadlineMs = qEnvironmentVariableIntValue("ZEL_UPDATE_TEST_DEADLINE_MS", &deadlineSet);
    if (deadlineSet && deadlineMs > 0) {
        options.indexDeadline = std::chrono::milliseconds(deadlineMs);
        options.shortestDownloadDeadline = std::chrono::milliseconds(deadlineMs);
    }
    UpdateModule::setDefaultOptions(options);

    setZelInterfaceHook([](QQmlApplicationEngine& engine) {
        // Before the event loop, so before any index reply is read.
        if (qEnvironmentVariableIsSet("ZEL_UPDATE_TEST_RUNNING_VERSION"))
            QCoreApplication::setApplicationVersion(qEnvironmentVariable("ZEL_UPDATE_TEST_RUNNING_VERSION"));
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                driveDialogs(window);
                return;
            }
        }
    });
    return zelMain(argc, argv);
}
