// The real program, driven through its window states for screenshots: the
// no-device screen, the virtual device, every settings page, the window's
// dialogs, the profile dialogs, then one device of each emulated model
// (EmulatedModels.cpp) with each screen it offers and the dialogs of its
// screens and settings, in the light and the dark theme. Dialogs are shot one
// at a time (dialogStep). Writes <state>_<theme>.png into
// ZEL_SCREENSHOT_DIR and quits when done. The virtual device's states come
// where the window offers the virtual device (ZEL_USE_VIRTUAL_DEVICES).
//
// With ZEL_SCREENS_THEME set to "light" or "dark" the walk runs in that theme
// only. With ZEL_SCREENS_SCREEN set to a size ("1366x768") the window fits
// itself to a screen of that size, as it does to a small screen.
//
// On the Custom lighting of each model that offers it, three rows of keys are
// painted as a user paints them (a brush picked in the panel, then clicks),
// and each painted key is looked at in the picture of the window: "Painted
// <state>: <n> of <m> keys", and "Unpainted <state>: ..." for a key that does
// not show its brush. With ZEL_SCREENS_PAINTING set the walk does only this,
// over each model in two rounds (light, then dark), the V65 first.
//
// With ZEL_SCREENS_KEYBOARD set the walk goes round each model's pages and
// the dialogs of the window and of its pages with the keyboard alone, in the
// light theme (walkByKeyboard, walkDialogByKeyboard); set to "dialogs", round
// the dialogs only, in the language ZEL_SCREENS_LANGUAGE names if set. Each
// dialog is shot as it opens and checked as every state is ("Clipped", and
// "Untranslated" in another script).
//
// With ZEL_SCREENS_LANGUAGE set to a language of the language page (its enum
// name, "German" or "Japanese"), the interface switches to it first and the
// walk runs in the light theme only. In a language of another script than
// Latin, every visible text that still holds a Latin word outside the names
// that stay as they are (brand names, units, key names) is printed after each
// state as "Untranslated <state>: <text>".
//
// After each state, whatever a user would see cut or spilled (LayoutCheck.h)
// is printed as "Clipped <state>: <finding>", and, in every language, each
// key of the keyboard view shown whose name the language's translation file
// lacks as "Untranslated key name <state>: <name>", the keys of the view shown
// whose legend is not shown whole as "No legend <state>: <legends>", and a
// version text over more than one line as "Version broken <state>: ...".
// After a switch to another page of the control panel, the panel as the
// window shows it is compared with a fresh render of it: pixels the renderer
// left of the previous page are printed as "Stale <state>: ..." (and both
// pictures written as <state>_shown.png and <state>_fresh.png).
//
// With ZEL_SCREENS_RENAME_AND_CLOSE set to a title it shoots nothing: it gives
// the first profile that title and presses the window's close button, as a
// user on a desktop without a tray would; where a tray keeps the program
// running, it then says whether the window is still shown and quits.

#include "DeviceKeys/DeviceKeys.h"
#include "DeviceKeys/KeyLegends.h"
#include "DeviceKeys/Tools.h"
#include "DeviceKeys/TranslationKeys.h"
#include "FindItem.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"
#include "Translations/ZelTranslator.h"
#include "UpdateModule/UpdateModule.h"
#include "ZelMain.h"

#include "EmulatedModels.h"
#include "FocusMarks.h"
#include "LayoutCheck.h"
#include "ViewKeys.h"
#include "hid/FakeHidBackend.h"
#include "translations/KeyNameTranslations.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlProperty>
#include <QPainter>
#include <QScreen>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Long enough for pictures, effects and deferred layouts to settle.
constexpr int kSettleMs = 900;
// On a busy machine a layout may still be settling after that: an item cut or
// spilled counts only when it stays so this long, counted in the walk's polls.
constexpr int kLayoutSettleMs = 5000;
// How long plugged devices may take to reach the window's list, and the
// selected one to settle its features, counted in the walk's own steps. A
// sanitized program on a starved machine takes minutes: the walk waits that
// long rather than go on without them, and only a device that never comes
// makes it go on, say so and end with a failure.
constexpr int kPlugTimeoutMs = 300000;
constexpr int kFeaturesTimeoutMs = 180000;
// Checks in a row with no feature starting and none changing that tell a
// device has brought up what it can (some models lack features until a link
// or a dongle gives them).
constexpr int kSettledChecks = 5;
constexpr int kPollMs = 100;
// Presses of Tab that go round the whole window at the most.
constexpr int kMostTabStops = 300;
// Within a dialog: its stops, the fifty favourite colours among them, and once round again.
constexpr int kMostDialogStops = 120;

struct Step
{
    QString shot; // empty: act only
    std::function<void()> action;
};

class Shooter : public QObject
{
public:
    Shooter(QQuickWindow* window, QString outDir, FakeHid::FakeHidBackend& hid)
        : m_window(window)
        , m_outDir(std::move(outDir))
        , m_hid(hid)
    {
        const QString closingTitle = qEnvironmentVariable("ZEL_SCREENS_RENAME_AND_CLOSE");
        if (!closingTitle.isEmpty()) {
            // Without a device the profiles menu is not shown: the title goes
            // to the profiles model, as the menu's title field gives it.
            add({}, [this, closingTitle] {
                auto* profiles = qobject_cast<QAbstractItemModel*>(
                    m_window->property("profilesModel").value<QObject*>());
                profiles->setData(profiles->index(0, 0), closingTitle, profiles->roleNames().key("title"));
            });
            add({}, [this] { QMetaObject::invokeMethod(m_window, "closeButtonClicked"); });
            // Reached only where closing left the program running (a tray).
            add({}, [this] {
                std::printf("Window visible after close: %d\n", int(m_window->isVisible()));
                std::fflush(stdout);
            });
            return;
        }
        QDir().mkpath(m_outDir);
        fitScreen(qEnvironmentVariable("ZEL_SCREENS_SCREEN"));
        if (qEnvironmentVariableIsSet("ZEL_SCREENS_KEYBOARD")) {
            m_keyboardOnly = true;
            m_dialogsOnly = qgetenv("ZEL_SCREENS_KEYBOARD") == "dialogs";
            const QByteArray language = qgetenv("ZEL_SCREENS_LANGUAGE");
            if (!language.isEmpty()) {
                m_reportUntranslated = latinStandsOut(language);
                add({}, [this, language] { setLanguage(language.constData()); });
            }
            add({}, [this] { setTheme(QStringLiteral("light")); });
            add({}, [this] { plugModels(QStringLiteral("light")); });
            return;
        }
        if (qEnvironmentVariableIsSet("ZEL_SCREENS_PAINTING")) {
            // Two rounds: the second meets the models anew, after the first round's have gone.
            m_paintingOnly = true;
            for (const char* theme : {"light", "dark"}) {
                const QString name = QString::fromLatin1(theme);
                add({}, [this, name] { setTheme(name); });
                add({}, [this, name] { plugModels(name); });
            }
            return;
        }
        auto* virtualButton = m_window->findChild<QObject*>(QStringLiteral("virtualDeviceButton"));
        const bool virtualDevice = virtualButton && virtualButton->property("visible").toBool();
        const QByteArray language = qgetenv("ZEL_SCREENS_LANGUAGE");
        std::vector<const char*> themes{"light", "dark"};
        if (language.isEmpty()) {
            // The interface in another language and back, as a user switches it.
            add({}, [this] { setLanguage("German"); });
            add({}, [this] { setLanguage("English"); });
        } else {
            m_reportUntranslated = latinStandsOut(language);
            add({}, [this, language] { setLanguage(language.constData()); });
            themes = {"light"};
        }
        const QByteArray onlyTheme = qgetenv("ZEL_SCREENS_THEME");
        if (!onlyTheme.isEmpty())
            themes.erase(std::remove_if(themes.begin(), themes.end(), [&](const char* theme) { return onlyTheme != theme; }),
                         themes.end());
        for (const char* theme : themes) {
            const QString name = QString::fromLatin1(theme);
            add({}, [this, name] { setTheme(name); });
            add(QStringLiteral("no_device_") + name, [] {});
            if (virtualDevice) {
                add({}, [this] { QMetaObject::invokeMethod(m_window, "toggleVirtualDevice"); });
                add(QStringLiteral("virtual_device_") + name, [] {});
                addLightingSteps(name);
                addDisplaySteps(name);
            }
            const std::vector<std::pair<int, const char*>> pages{
                {0, "language"}, {1, "theme"}, {3, "shortcuts"}, {4, "sw_version"}, {6, "about"}};
            for (const auto& [index, page] : pages) {
                const int pageIndex = index;
                add(QStringLiteral("settings_%1_%2").arg(QString::fromLatin1(page), name), [this, pageIndex] {
                    QMetaObject::invokeMethod(m_window, "openSettings", Q_ARG(QVariant, pageIndex));
                });
            }
            add({}, [this] { QMetaObject::invokeMethod(settingsDialog(), "close"); });
            for (Step& step : windowDialogSteps(name))
                m_steps.push_back(std::move(step));
            if (virtualDevice) {
                // The only profile: its title edited in place, then its menu.
                add(QStringLiteral("profile_rename_") + name,
                    [this] { QMetaObject::invokeMethod(firstProfile(), "startTitleEdit"); });
                add(QStringLiteral("profile_menu_") + name, [this] {
                    QMetaObject::invokeMethod(firstProfile(), "finishTitleEdit");
                    QMetaObject::invokeMethod(firstProfile(), "openMenu");
                });
                add({}, [this] {
                    if (auto* menu = firstProfile()->findChild<QObject*>(QStringLiteral("profileButtonContextMenu")))
                        QMetaObject::invokeMethod(menu, "close");
                });
                for (Step& step : profileDialogSteps(name))
                    m_steps.push_back(std::move(step));
                add({}, [this] { QMetaObject::invokeMethod(m_window, "toggleVirtualDevice"); });
            }
            add({}, [this, name] { plugModels(name); });
        }
    }

    void start() { QTimer::singleShot(kSettleMs * 2, this, [this] { next(); }); }

private:
    void add(const QString& shot, std::function<void()> action) { m_steps.push_back({shot, std::move(action)}); }

    // Latin words stand out only among the other scripts.
    static bool latinStandsOut(const QByteArray& language)
    {
        return QByteArrayList{"Korean", "Japanese", "Ukrainian", "Chinese_China", "Chinese_Taiwan"}.contains(language);
    }

    // The virtual device's Lighting screen with Audio Sync on and its preview,
    // the Audio Sync dialog, and the device settings dialog.
    void addLightingSteps(const QString& theme)
    {
        add(QStringLiteral("virtual_device_audio_sync_") + theme,
            [this] { setItemProperty("audioSyncSwitch", "checked", true); });
        add(QStringLiteral("virtual_device_audio_sync_dialog_") + theme,
            [this] { QMetaObject::invokeMethod(lightingPanelPart("audioSyncDialog"), "open"); });
        add({}, [this] {
            QMetaObject::invokeMethod(lightingPanelPart("audioSyncDialog"), "close");
            setItemProperty("audioSyncSwitch", "checked", false);
        });
        add(QStringLiteral("virtual_device_settings_") + theme,
            [this] { openDeviceSettings(); });
        add({}, [this] { QMetaObject::invokeMethod(deviceSettings(), "close"); });
    }

    // The virtual device's Screen page, on each of its tabs, then back to Lighting.
    void addDisplaySteps(const QString& theme)
    {
        add(QStringLiteral("virtual_device_screen_main_") + theme, [this] {
            QObject* content = mainContent();
            for (const QVariant& screen : content->property("availableScreens").toList()) {
                QVariant panel;
                QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, screen));
                if (panel.toString() == QLatin1String("DeviceDisplay"))
                    QQmlProperty::write(content, QStringLiteral("currentScreen"), screen);
            }
        });
        add(QStringLiteral("virtual_device_screen_boot_") + theme, [this] { clickItem("bootTab"); });
        add({}, [this] {
            clickItem("mainScreenTab");
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), 0);
        });
    }

    void clickItem(const char* item)
    {
        if (QQuickItem* found = findItem(m_window->contentItem(), QString::fromLatin1(item)))
            QMetaObject::invokeMethod(found, "clicked");
    }

    // A click on the shown item of that name, where another device's is hidden.
    void clickShown(const char* item)
    {
        QQuickItem* found = findShownItem(m_window->contentItem(), QString::fromLatin1(item));
        if (found && found->isVisible())
            QMetaObject::invokeMethod(found, "clicked");
    }

    void setItemProperty(const char* item, const char* property, const QVariant& value)
    {
        if (QQuickItem* found = findItem(m_window->contentItem(), QString::fromLatin1(item)))
            found->setProperty(property, value);
    }

    QObject* lightingPanelPart(const char* property) const
    {
        QQuickItem* panel = findItem(m_window->contentItem(), QStringLiteral("lightingPanel"));
        return panel ? panel->property(property).value<QObject*>() : nullptr;
    }

    QObject* devicePanel() const
    {
        QQuickItem* loader = findItem(m_window->contentItem(), QStringLiteral("devicePanelLoader"));
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }
    // The device settings, as the panel's "KB Settings" opens them; null until then.
    void openDeviceSettings() const { QMetaObject::invokeMethod(devicePanel(), "deviceSettingsRequested"); }
    QObject* deviceSettings() const
    {
        QObject* panel = devicePanel();
        return panel ? panel->property("deviceSettingsDialog").value<QObject*>() : nullptr;
    }
    // Steps to run right after the current one, in this order.
    void insertNext(std::vector<Step> steps)
    {
        m_steps.insert(m_steps.begin() + std::ptrdiff_t(m_index + 1), steps.begin(), steps.end());
    }

    QAbstractItemModel* devices() const
    {
        return qobject_cast<QAbstractItemModel*>(m_window->property("devicesListModel").value<QObject*>());
    }
    QObject* mainContent() const { return m_window->property("mainContent").value<QObject*>(); }

    // One device of every model; once the list has them, each is selected and
    // each of its screens shot; then they leave again, so that the next theme
    // starts from the window without devices.
    void plugModels(const QString& theme)
    {
        ++m_round;
        m_shownDialogs.clear();
        for (const EmulatedModels::Model& model : EmulatedModels::all()) {
            const QString container = QStringLiteral("%1-%2").arg(model.name).arg(m_round);
            m_plugged.push_back({container, model.plug(m_hid, container)});
        }
        m_waited = 0;
        insertNext({{{}, [this, theme] { waitForDevices(theme); }}});
    }

    // Checked once a step until the list has every plugged device.
    void waitForDevices(const QString& theme)
    {
        const int expected = int(EmulatedModels::all().size());
        if (devices()->rowCount() < expected && m_waited < kPlugTimeoutMs) {
            m_waited += kSettleMs;
            insertNext({{{}, [this, theme] { waitForDevices(theme); }}});
            return;
        }
        if (devices()->rowCount() < expected) {
            std::fprintf(stderr, "Only %d of %d emulated devices listed\n", devices()->rowCount(), expected);
            m_incomplete = true;
        }
        std::vector<int> rows;
        for (int row = 0; row < devices()->rowCount(); ++row)
            rows.push_back(row);
        // Painting, the V65 first: the one model whose Custom effect takes no
        // colour of its own, so that the brush is the panel's alone.
        if (m_paintingOnly)
            std::stable_partition(rows.begin(), rows.end(), [this](int row) {
                return devices()->index(row, 0).data(Qt::DisplayRole).toString() == QLatin1String("V65");
            });
        std::vector<Step> steps;
        for (int row : rows) {
            steps.push_back({{}, [this, row] { selectDevice(row); }});
            steps.push_back({{}, [this, row, theme] {
                m_waited = 0;
                m_settledChecks = 0;
                m_featuresState.clear();
                waitForFeatures(row, theme);
            }});
        }
        steps.push_back({{}, [this] { unplugModels(); }});
        insertNext(std::move(steps));
    }

    // A loaded machine can take many steps to bring the features of the
    // selected device up; its screens are taken once all are there, or once
    // none is starting and none has changed for kSettledChecks checks.
    void waitForFeatures(int row, const QString& theme)
    {
        auto* model = m_window->property("devicesListModel").value<QObject*>();
        auto* device = model ? qobject_cast<DeviceController*>(model->property("selectedDeviceRaw").value<QObject*>())
                             : nullptr;
        QString state; // per feature: available, starting or neither
        bool starting = false;
        for (const IDeviceFeaturePtr& feature : device ? device->features() : QList<IDeviceFeaturePtr>{}) {
            state += feature->available() ? QLatin1Char('a') : feature->initInProgress() ? QLatin1Char('s') : QLatin1Char('-');
            starting = starting || feature->initInProgress();
        }
        m_settledChecks = !starting && state == m_featuresState ? m_settledChecks + 1 : 0;
        m_featuresState = state;
        const bool ready = !state.contains(QLatin1Char('s')) && !state.contains(QLatin1Char('-'));
        if (!ready && m_settledChecks < kSettledChecks && m_waited < kFeaturesTimeoutMs) {
            m_waited += kSettleMs;
            insertNext({{{}, [this, row, theme] { waitForFeatures(row, theme); }}});
            return;
        }
        if (!ready && m_settledChecks < kSettledChecks) {
            std::fprintf(stderr, "Features of %s still starting after %d ms\n",
                         qPrintable(devices()->index(row, 0).data(Qt::DisplayRole).toString()), m_waited);
            m_incomplete = true;
        }
        insertNext(screenSteps(row, theme));
    }

    void selectDevice(int row)
    {
        QAbstractItemModel* model = devices();
        const int role = model->roleNames().key("isSelected", -1);
        model->setData(model->index(row, 0), true, role);
    }

    std::vector<Step> screenSteps(int row, const QString& theme)
    {
        QString device = devices()->index(row, 0).data(Qt::DisplayRole).toString();
        device.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QObject* content = mainContent();
        const QVariantList screens = content->property("availableScreens").toList();
        std::vector<Step> steps;
        if (m_keyboardOnly) {
            if (!m_dialogsOnly)
                steps.push_back({{}, [this, device, theme] { walkByKeyboard(device, theme); }});
            keyboardDialogSteps(steps, device, theme);
            return steps;
        }
        if (m_paintingOnly) {
            for (const QVariant& screen : screens) {
                QVariant panel;
                QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, screen));
                if (panel.toString() != QLatin1String("Lightings"))
                    continue;
                steps.push_back({{}, [this, screen] { QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screen); }});
                customLightingSteps(steps, device, theme);
            }
            return steps;
        }
        if (screens.isEmpty())
            steps.push_back({QStringLiteral("device_%1_%2").arg(device, theme), [] {}});
        for (const QVariant& screen : screens) {
            QVariant panel;
            QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, screen));
            steps.push_back({QStringLiteral("device_%1_%2_%3").arg(device, panel.toString(), theme), [this, screen] {
                                 QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screen);
                             }});
            screenDialogSteps(steps, panel.toString(), device, theme);
            if (panel.toString() == QLatin1String("SOCD")) {
                // Switched on, the second key of the selected pair waiting for a click on the
                // keyboard; off again afterwards, as the next theme expects it.
                steps.push_back({QStringLiteral("device_%1_SOCD_on_%2").arg(device, theme), [this] { showSocd(true); }});
                // The rule that gives one key priority (each slot with its
                // "Priority key" choice), the pointer over the second slot.
                steps.push_back({{}, [this] {
                                     QObject* panel = mainContent()->property("socdPanel").value<QObject*>();
                                     if (!panel)
                                         return;
                                     panel->setProperty("selectedSlot", -1);
                                     QMetaObject::invokeMethod(panel, "setMode", Q_ARG(QVariant, 1)); // SOCDPair::First
                                 }});
                steps.push_back({QStringLiteral("device_%1_SOCD_absolute_%2").arg(device, theme), [this] {
                                     ViewKeys::hover(m_window, findShownItem(m_window->contentItem(), QStringLiteral("slot1")));
                                 }});
                steps.push_back({{}, [this] {
                                     ViewKeys::pointerAway(m_window);
                                     if (QObject* panel = mainContent()->property("socdPanel").value<QObject*>())
                                         QMetaObject::invokeMethod(panel, "setMode", Q_ARG(QVariant, 0));
                                     showSocd(false);
                                 }});
            }
            if (panel.toString() == QLatin1String("MousePerformance")) {
                // Another DPI slot chosen, as a click chooses it; the first again afterwards.
                steps.push_back({QStringLiteral("device_%1_MousePerformance_P3_%2").arg(device, theme),
                                 [this] { clickShown("dpiSlot2"); }});
                steps.push_back({{}, [this] { clickShown("dpiSlot0"); }});
            }
            if (panel.toString() == QLatin1String("DeviceDisplay") && m_shownDialogs.insert(QStringLiteral("refusal")).second) {
                // A picked file refused, with its reason under the pictures' button.
                steps.push_back({QStringLiteral("device_%1_DeviceDisplay_refused_%2").arg(device, theme), [this] {
                                     QQuickItem* display = findShownItem(m_window->contentItem(), QStringLiteral("deviceDisplayPanel"));
                                     auto* check = display ? display->property("pictureCheck").value<QObject*>() : nullptr;
                                     // A reason in the interface's language, as long as one.
                                     if (check)
                                         check->setProperty("problem", QCoreApplication::translate(
                                             "DeviceDisplayPanel", "Image formats: JPG, JPEG, PNG, BMP"));
                                 }});
                steps.push_back({{}, [this] {
                                     QQuickItem* display = findShownItem(m_window->contentItem(), QStringLiteral("deviceDisplayPanel"));
                                     if (auto* check = display ? display->property("pictureCheck").value<QObject*>() : nullptr)
                                         QMetaObject::invokeMethod(check, "clearProblem");
                                 }});
            }
            if (panel.toString() == QLatin1String("Lightings") && m_shownDialogs.insert(QStringLiteral("effectHover")).second) {
                // The pointer over the checked effect, its shade over its picture.
                steps.push_back({QStringLiteral("device_%1_Lightings_hovered_%2").arg(device, theme), [this] {
                                     QQuickItem* effects = findShownItem(m_window->contentItem(), QStringLiteral("effectsGrid"));
                                     for (QQuickItem* button : effects ? effects->childItems() : QList<QQuickItem*>()) {
                                         if (button->property("checked").toBool())
                                             ViewKeys::hover(m_window, button);
                                     }
                                 }});
                steps.push_back({{}, [this] { ViewKeys::pointerAway(m_window); }});
            }
            if (panel.toString() == QLatin1String("Lightings") && selectedHas("Lightings_Brask"))
                braskLightingSteps(steps, device, theme);
            if (panel.toString() == QLatin1String("Lightings"))
                customLightingSteps(steps, device, theme);
            if (panel.toString() == QLatin1String("Actions") && selectedHas("ActionConfiguration_Brask")) {
                braskUserKeySteps(steps, device, theme);
                continue;
            }
            // The pages of the User Keys screen once a theme, on the V65: the
            // same pages on every keyboard, and the order the devices are
            // listed in varies with the machine's load.
            if (panel.toString() == QLatin1String("Actions") && m_userKeysRound != m_round
                && device == QLatin1String("V65")) {
                m_userKeysRound = m_round;
                userKeySteps(steps, device, theme);
            }
        }
        // The screen's page and the sound's after each other both ways, as a
        // user goes between them: what one leaves the other must paint over.
        QVariant displayScreen;
        QVariant soundScreen;
        for (const QVariant& screen : screens) {
            QVariant panel;
            QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, screen));
            if (panel.toString() == QLatin1String("DeviceDisplay"))
                displayScreen = screen;
            else if (panel.toString() == QLatin1String("Sound"))
                soundScreen = screen;
        }
        if (displayScreen.isValid() && soundScreen.isValid()) {
            const auto show = [this](const QVariant& screen) {
                return [this, screen] { QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screen); };
            };
            steps.push_back({{}, show(displayScreen)});
            steps.push_back({QStringLiteral("device_%1_DeviceDisplay_to_Sound_%2").arg(device, theme), show(soundScreen)});
            steps.push_back({QStringLiteral("device_%1_Sound_to_DeviceDisplay_%2").arg(device, theme), show(displayScreen)});
        }
        // Its own settings, opened by the panel's "KB Settings"; on the first
        // dongle of a round, the pairing they start.
        steps.push_back({QStringLiteral("device_%1_settings_%2").arg(device, theme),
                         [this] { openDeviceSettings(); }});
        steps.push_back({{}, [this, device, theme] {
                             QQuickItem* pairing = findItem(m_window->contentItem(), QStringLiteral("pairingSection"));
                             if (pairing && pairing->isVisible() && m_shownDialogs.insert(QStringLiteral("pairing")).second)
                                 insertNext(pairingDialogSteps(device, theme));
                             QMetaObject::invokeMethod(deviceSettings(), "close");
                         }});
        // The firmware dialogs over the first device of a round that can be updated.
        if (selectedHas("IFwUpdate") && m_shownDialogs.insert(QStringLiteral("firmware")).second)
            firmwareDialogSteps(steps, device, theme);
        return steps;
    }

    // Dialogs are shot one at a time: a dialog step closes the dialog of the
    // step before it, then opens its own (open() gives it, or null).
    Step dialogStep(const QString& shot, std::function<QObject*()> open)
    {
        return {shot, [this, open] {
                    closeDialog();
                    m_dialog = open();
                }};
    }
    Step closeDialogStep()
    {
        return {{}, [this] { closeDialog(); }};
    }
    void closeDialog()
    {
        if (m_dialog)
            QMetaObject::invokeMethod(m_dialog, "close");
        m_dialog = nullptr;
    }

    // A dialog or pop-up by its objectName: in the window's object tree, or
    // under an item that a view made (delegates have no QObject parent).
    QObject* findObject(const QString& name) const
    {
        if (QObject* found = m_window->findChild<QObject*>(name))
            return found;
        std::function<QObject*(QQuickItem*)> search = [&](QQuickItem* item) -> QObject* {
            if (item->objectName() == name)
                return item;
            if (QObject* found = item->findChild<QObject*>(name))
                return found;
            for (QQuickItem* child : item->childItems()) {
                if (QObject* found = search(child))
                    return found;
            }
            return nullptr;
        };
        return search(m_window->contentItem());
    }
    QObject* openPopup(QObject* popup) const
    {
        if (popup)
            QMetaObject::invokeMethod(popup, "open");
        return popup;
    }
    QObject* openPopup(const char* name) const { return openPopup(findObject(QString::fromLatin1(name))); }
    // The crop dialog as a user meets it: over a picture just picked.
    QObject* openCropper(QObject* dialog) const
    {
        const QString picture = m_outDir + QStringLiteral("/picked.png");
        QImage image(480, 270, QImage::Format_RGB32);
        image.fill(QColor(Qt::darkCyan));
        if (dialog && image.save(picture))
            QMetaObject::invokeMethod(dialog, "openCropper", Q_ARG(QVariant, QUrl::fromLocalFile(picture)));
        return dialog;
    }
    // A dialog of the window, made on first use by its loader (LazyPopup).
    QObject* openWindowDialog(const char* loader) const
    {
        QObject* found = findObject(QString::fromLatin1(loader));
        QVariant dialog;
        if (found)
            QMetaObject::invokeMethod(found, "open", Q_RETURN_ARG(QVariant, dialog));
        return dialog.value<QObject*>();
    }

    // The window's own dialogs that need no device: the software update's
    // offer and its four states (NewSoftwareDialog.Status; the failure as a
    // manual check without a server ends, with its reason), and the progress
    // of a picture and of a sound sent to a device.
    std::vector<Step> windowDialogSteps(const QString& theme)
    {
        std::vector<Step> steps{
            dialogStep(QStringLiteral("dialog_software_update_") + theme,
                       [this] { return openWindowDialog("softwareUpdateLoader"); }),
            dialogStep(QStringLiteral("dialog_image_progress_") + theme,
                       [this] { return openWindowDialog("imageProgressLoader"); }),
            dialogStep(QStringLiteral("dialog_sound_progress_") + theme,
                       [this] { return openWindowDialog("soundProgressLoader"); }),
        };
        const std::vector<std::pair<int, const char*>> statuses{
            {0, "up_to_date"}, {1, "downloading"}, {2, "failed"}, {3, "checking"}};
        for (const auto& [status, name] : statuses) {
            const int value = status;
            steps.push_back(dialogStep(QStringLiteral("dialog_software_%1_%2").arg(QLatin1String(name), theme), [this, value] {
                QObject* loader = findObject(QStringLiteral("softwareStatusLoader"));
                if (!loader)
                    return static_cast<QObject*>(nullptr);
                constexpr int kFail = 2;
                if (value == kFail && UpdateModule::instance())
                    UpdateModule::instance()->checkUpdates(true);
                else
                    QMetaObject::invokeMethod(loader, "openByStatus", Q_ARG(QVariant, value));
                return loader->property("item").value<QObject*>();
            }));
        }
        steps.push_back(closeDialogStep());
        return steps;
    }

    // The profile dialog in each of its modes (ZelProfileDialog.Mode) for the
    // first profile, its questions, and the failed transfer of profiles.
    std::vector<Step> profileDialogSteps(const QString& theme)
    {
        std::vector<Step> steps;
        const std::vector<std::pair<int, const char*>> modes{{0, "create"}, {1, "edit"}, {2, "duplicate"}, {3, "remove"}};
        for (const auto& [mode, name] : modes) {
            const int value = mode;
            steps.push_back(dialogStep(QStringLiteral("dialog_profile_%1_%2").arg(QLatin1String(name), theme), [this, value] {
                QObject* menu = findObject(QStringLiteral("profilesMenu"));
                if (!menu)
                    return static_cast<QObject*>(nullptr);
                QMetaObject::invokeMethod(menu, "openDialog", Q_ARG(QVariant, value), Q_ARG(QVariant, 0));
                return menu->property("dialog").value<QObject*>();
            }));
        }
        for (const char* popup : {"profileDialogDiscardQuestion", "profileDialogMoveQuestion"}) {
            steps.push_back(dialogStep(QStringLiteral("dialog_%1_%2").arg(QLatin1String(popup), theme),
                                       [this, popup] { return openPopup(popup); }));
        }
        steps.push_back(dialogStep(QStringLiteral("dialog_profiles_transfer_failure_") + theme, [this] {
            QObject* popup = findObject(QStringLiteral("profilesTransferFailure"));
            if (popup)
                popup->setProperty("operation", QCoreApplication::translate("ProfilesMenu", "export"));
            return openPopup(popup);
        }));
        steps.push_back(closeDialogStep());
        return steps;
    }

    // The dialogs of a screen, by objectName, over the first device of a
    // round that shows the screen; on a lighting screen, the colour picker of
    // its first colour button, with its questions.
    void screenDialogSteps(std::vector<Step>& steps, const QString& panel, const QString& device, const QString& theme)
    {
        static const std::map<QString, std::vector<const char*>> dialogs{
            {QStringLiteral("Haptics"), {"hapticsHelp", "resetConfirmation"}},
            {QStringLiteral("SOCD"), {"helpDialog"}},
            {QStringLiteral("Sound"), {"durationPopup", "formatPopup"}},
            {QStringLiteral("DeviceDisplay"), {"cropDialog"}},
        };
        const auto shot = [device, panel, theme](const char* dialog) {
            return QStringLiteral("device_%1_%2_%3_%4").arg(device, panel, QLatin1String(dialog), theme);
        };
        const auto found = dialogs.find(panel);
        if (found != dialogs.end() && m_shownDialogs.insert(panel).second) {
            for (const char* dialog : found->second) {
                steps.push_back(dialogStep(shot(dialog), [this, dialog] {
                    return QLatin1String(dialog) == QLatin1String("cropDialog") ? openCropper(findObject(QStringLiteral("cropDialog")))
                                                                              : openPopup(dialog);
                }));
            }
            steps.push_back(closeDialogStep());
        }
        if (panel == QLatin1String("Lightings")) {
            steps.push_back({{}, [this, shot] {
                                 QObject* picker = colorPickerOf(findItem(m_window->contentItem(), QStringLiteral("lightingPanel")));
                                 if (!picker || !m_shownDialogs.insert(QStringLiteral("colorPicker")).second)
                                     return;
                                 QPointer<QObject> colorDialog = picker->property("colorDialog").value<QObject*>();
                                 // The picker's own questions, over the picker.
                                 const auto popupOf = [colorDialog](const char* name) {
                                     return colorDialog ? colorDialog->findChild<QObject*>(QString::fromLatin1(name))
                                                        : nullptr;
                                 };
                                 insertNext({
                                     dialogStep(shot("colorPicker"), [picker, colorDialog] {
                                         QMetaObject::invokeMethod(picker, "openDialog");
                                         return colorDialog.data();
                                     }),
                                     dialogStep(shot("favoritesImportWarning"),
                                                [this, popupOf] { return openPopup(popupOf("favoritesImportWarning")); }),
                                     dialogStep(shot("favoritesTransferFailure"), [this, popupOf] {
                                         QObject* popup = popupOf("favoritesTransferFailure");
                                         if (popup)
                                             popup->setProperty("operation", QCoreApplication::translate("ZelColorPickerDialog", "import"));
                                         return openPopup(popup);
                                     }),
                                     closeDialogStep(),
                                 });
                             }});
        }
    }

    // The first visible colour button under an item.
    static QObject* colorPickerOf(QQuickItem* item)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("ZelColorPickerButton_QML")))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = colorPickerOf(child))
                return found;
        }
        return nullptr;
    }

    // The selected device's firmware dialogs: the offer, the question for a
    // device that can only be updated, the update, its failure and the help after it.
    void firmwareDialogSteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        for (const char* loader : {"newFirmwareLoader", "inoperableLoader", "firmwareUpdateLoader",
                                   "firmwareFailedLoader", "firmwareHelpLoader"}) {
            QString name = QString::fromLatin1(loader);
            name.chop(int(qstrlen("Loader")));
            steps.push_back(dialogStep(QStringLiteral("device_%1_%2_%3").arg(device, name, theme),
                                       [this, loader] { return openWindowDialog(loader); }));
        }
        steps.push_back(closeDialogStep());
    }

    // The dialog shown while a pairing runs, and the request to replug after a failure.
    std::vector<Step> pairingDialogSteps(const QString& device, const QString& theme)
    {
        return {
            dialogStep(QStringLiteral("device_%1_pairing_%2").arg(device, theme), [this] {
                QObject* settings = deviceSettings();
                return openPopup(settings ? settings->property("pairingDevices").value<QObject*>() : nullptr);
            }),
            dialogStep(QStringLiteral("device_%1_pairing_failed_%2").arg(device, theme),
                       [this] { return openPopup("pairingFailedPopup"); }),
            closeDialogStep(),
        };
    }

    void showSocd(bool on)
    {
        QObject* panel = mainContent()->property("socdPanel").value<QObject*>();
        QObject* feature = panel ? panel->property("feature").value<QObject*>() : nullptr;
        if (!feature)
            return;
        feature->setProperty("enabled", on);
        panel->setProperty("selectedSlot", on ? 1 : -1);
    }

    QObject* actionsPanel() const
    {
        auto* controlPanel = mainContent()->property("controlPanel").value<QObject*>();
        return controlPanel ? controlPanel->property("actionsPanel").value<QObject*>() : nullptr;
    }
    QObject* actionsEditor() const
    {
        QObject* panel = actionsPanel();
        return panel ? panel->findChild<QObject*>(QStringLiteral("actionsEditor")) : nullptr;
    }
    void requestType(int type)
    {
        if (QObject* editor = actionsEditor())
            QMetaObject::invokeMethod(editor, "typeRequested", Q_ARG(int, type));
    }

    // The User Keys screen with a user key on each page: Map, Macro while
    // recording, Text and Funcs (ActionParameters::Type 0 to 3). The key goes
    // again afterwards.
    void userKeySteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        const auto shot = [&](const char* page) {
            return QStringLiteral("device_%1_Actions_%2_%3").arg(device, QLatin1String(page), theme);
        };
        steps.push_back({shot("Map"), [this] {
                             if (QObject* panel = actionsPanel()) {
                                 QMetaObject::invokeMethod(panel, "createAction");
                                 QQmlProperty::write(panel, QStringLiteral("boundKey"), 21); // Key_T
                             }
                         }});
        steps.push_back({shot("Macro_recording"), [this] {
                             requestType(1);
                             QObject* editor = actionsEditor();
                             auto* table = editor ? editor->property("tableModel").value<QObject*>() : nullptr;
                             if (!table)
                                 return;
                             QQmlProperty::write(table, QStringLiteral("recording"), true);
                             // Press and release of A (key 2), then a press of S (key 20).
                             for (const auto& [event, key] : {std::pair{2, 2}, {3, 2}, {2, 20}})
                                 QMetaObject::invokeMethod(editor, "takeMacroEvent", Q_ARG(QVariant, event),
                                                           Q_ARG(QVariant, key));
                         }});
        steps.push_back({shot("Text"), [this] {
                             if (QObject* editor = actionsEditor()) {
                                 QMetaObject::invokeMethod(editor, "stopRecordingAndEditing");
                                 requestType(2);
                             }
                         }});
        steps.push_back({shot("Funcs"), [this] { requestType(3); }});
        // Its media functions' list, opened.
        steps.push_back({shot("Funcs_list"), [this] {
                             QQuickItem* box = findShownItem(m_window->contentItem(), QStringLiteral("mediaBox"));
                             auto* popup = box ? box->property("popup").value<QObject*>() : nullptr;
                             if (popup)
                                 QMetaObject::invokeMethod(popup, "open");
                         }});
        steps.push_back({{}, [this] {
                             QQuickItem* box = findShownItem(m_window->contentItem(), QStringLiteral("mediaBox"));
                             if (auto* popup = box ? box->property("popup").value<QObject*>() : nullptr)
                                 QMetaObject::invokeMethod(popup, "close");
                         }});
        steps.push_back({{}, [this] {
                             if (auto* model = qobject_cast<QAbstractItemModel*>(
                                     actionsPanel() ? actionsPanel()->property("actionsModel").value<QObject*>() : nullptr))
                                 QMetaObject::invokeMethod(model, "remove", Q_ARG(int, 0));
                         }});
    }

    bool selectedHas(const char* feature) const
    {
        auto* model = m_window->property("devicesListModel").value<QObject*>();
        auto* device = model ? qobject_cast<DeviceController*>(model->property("selectedDeviceRaw").value<QObject*>())
                             : nullptr;
        return device && device->hasFeature(QString::fromLatin1(feature));
    }

    static int keyValue(const char* name)
    {
        return QMetaEnum::fromType<DeviceKeys::Key>().keyToValue(name);
    }

    // The Custom effect, where the lighting offers it, painted as a user
    // paints it: a brush picked in the panel's colour picker, then a row of
    // keys clicked with it; three rows, each in a brush of its own. From the
    // picture of the window, each painted key is then looked at for its brush.
    // Then the effect from before again.
    void customLightingSteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        const auto adapter = [this]() -> QObject* {
            QQuickItem* panel = findItem(m_window->contentItem(), QStringLiteral("lightingPanel"));
            return panel ? panel->property("feature").value<QObject*>() : nullptr;
        };
        QQuickItem* lightingPanel = findItem(m_window->contentItem(), QStringLiteral("lightingPanel"));
        const QVariantList modes = lightingPanel ? lightingPanel->property("displayedModes").toList() : QVariantList();
        if (std::none_of(modes.cbegin(), modes.cend(), [](const QVariant& mode) { return mode.toInt() == kCustomMode; }))
            return;
        steps.push_back({{}, [this, adapter] {
                             m_painted.clear();
                             if (QObject* feature = adapter()) {
                                 m_modeBefore = feature->property("mode").toInt();
                                 feature->setProperty("mode", kCustomMode);
                             }
                         }});
        using DeviceKeys::Key;
        const std::vector<std::pair<std::vector<Key>, QColor>> rows{
            {{Key::Key_Escape, Key::Key_Q, Key::Key_W, Key::Key_E, Key::Key_R, Key::Key_T}, QColor(Qt::red)},
            {{Key::Key_A, Key::Key_S, Key::Key_D, Key::Key_F, Key::Key_G}, QColor(Qt::green)},
            {{Key::Key_Z, Key::Key_X, Key::Key_C, Key::Key_V, Key::Key_B}, QColor(Qt::blue)},
        };
        const QString state = QStringLiteral("device_%1_Lightings_Custom_%2").arg(device, theme);
        for (const auto& [keys, colour] : rows) {
            steps.push_back({{}, [this, colour = colour] { pickBrush(colour); }});
            steps.push_back({{}, [this, keys = keys, colour = colour] {
                                 // The keys are clicked once the dialog is gone and the
                                 // view holds its keys: on a loaded machine the Custom
                                 // effect's view may still be on its way.
                                 const auto keysShown = [this, keys] {
                                     QQuickItem* view = findItem(m_window->contentItem(), QStringLiteral("keyboardView"));
                                     return view && std::any_of(keys.cbegin(), keys.cend(), [view](Key key) {
                                                return ViewKeys::find(view, key) != nullptr;
                                            });
                                 };
                                 whenReady([this, keysShown] { return !brushDialogOpen() && keysShown(); }, [this, keys, colour] {
                                     QQuickItem* view = findItem(m_window->contentItem(), QStringLiteral("keyboardView"));
                                     for (Key key : keys) {
                                         QQuickItem* item = ViewKeys::find(view, key);
                                         ViewKeys::click(m_window, item);
                                         if (item)
                                             m_painted.push_back({key, colour});
                                     }
                                     ViewKeys::pointerAway(m_window);
                                 });
                             }});
        }
        steps.push_back({state, [] {}});
        steps.push_back({{}, [this, state] { reportPainted(state); }});
        steps.push_back({{}, [this, adapter] {
                             if (QObject* feature = adapter())
                                 feature->setProperty("mode", m_modeBefore);
                         }});
    }

    // The lighting panel's colour picker that is shown: the lighting's colour,
    // or, where the effect takes none, the brush.
    QObject* shownColourPicker() const
    {
        QQuickItem* panel = findItem(m_window->contentItem(), QStringLiteral("lightingPanel"));
        for (const char* name : {"brushPicker", "colorPicker"}) {
            QQuickItem* picker = panel ? findItem(panel, QString::fromLatin1(name)) : nullptr;
            if (picker && picker->isVisible())
                return picker;
        }
        return nullptr;
    }
    bool brushDialogOpen() const
    {
        QObject* picker = shownColourPicker();
        auto* dialog = picker ? picker->property("colorDialog").value<QObject*>() : nullptr;
        return dialog && dialog->property("visible").toBool();
    }
    // As a user picks a colour: the picker opened, the colour given in its
    // dialog, the dialog accepted.
    void pickBrush(const QColor& colour)
    {
        QObject* picker = shownColourPicker();
        auto* dialog = picker ? picker->property("colorDialog").value<QObject*>() : nullptr;
        if (!dialog) {
            std::printf("Unpainted: no colour picker shown\n");
            return;
        }
        QMetaObject::invokeMethod(picker, "openDialog");
        dialog->setProperty("currentColor", colour);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    // Each key painted, looked at in the picture of the window: "Painted
    // <state>: <n> of <m> keys", and "Unpainted <state>: ..." for each that
    // does not show its brush.
    void reportPainted(const QString& state)
    {
        QQuickItem* view = findItem(m_window->contentItem(), QStringLiteral("keyboardView"));
        const QImage picture = ViewKeys::drawn(m_window);
        if (picture.isNull())
            std::printf("Unpainted %s: no picture of the window\n", qPrintable(state));
        int shown = 0;
        const QMetaEnum keys = QMetaEnum::fromType<DeviceKeys::Key>();
        for (const auto& [key, brush] : m_painted) {
            const QColor drawn = ViewKeys::colourOf(picture, ViewKeys::find(view, key));
            if (ViewKeys::shows(drawn, brush))
                ++shown;
            else
                std::printf("Unpainted %s: %s drawn %s, brush %s\n", qPrintable(state), keys.valueToKey(int(key)),
                            qPrintable(drawn.name()), qPrintable(brush.name()));
        }
        std::printf("Painted %s: %d of %d keys\n", qPrintable(state), shown, int(m_painted.size()));
        std::fflush(stdout);
    }

    // Runs the action once the condition holds, looked at once a step; after
    // kFeaturesTimeoutMs it runs all the same.
    void whenReady(std::function<bool()> ready, std::function<void()> action, int waited = 0)
    {
        if (!ready() && waited < kFeaturesTimeoutMs) {
            insertNext({{{}, [this, ready, action, waited] { whenReady(ready, action, waited + kSettleMs); }}});
            return;
        }
        action();
    }

    // The gaming-brand mouse's four effects.
    void braskLightingSteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        for (const char* mode : {"Wave", "Spectrum", "Breathing", "Static"}) {
            steps.push_back({QStringLiteral("device_%1_Lighting_%2_%3").arg(device, QLatin1String(mode), theme),
                             [this, mode] {
                                 QQuickItem* panel = findItem(m_window->contentItem(), QStringLiteral("lightingPanel"));
                                 auto* adapter = panel ? panel->property("feature").value<QObject*>() : nullptr;
                                 if (!adapter)
                                     return;
                                 const QMetaProperty property = adapter->metaObject()->property(
                                     adapter->metaObject()->indexOfProperty("mode"));
                                 property.write(adapter, property.enumerator().keyToValue(mode));
                             }});
        }
    }

    // The gaming-brand mouse's User Keys: the mouse choices with its "Profile Key",
    // a macro whose press was never released, and the Macro button once the
    // mouse holds no more macros. Its actions go again afterwards.
    void braskUserKeySteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        const auto shot = [&](const char* page) {
            return QStringLiteral("device_%1_Actions_%2_%3").arg(device, QLatin1String(page), theme);
        };
        const auto actionsModel = [this] {
            QObject* panel = actionsPanel();
            return panel ? qobject_cast<QAbstractItemModel*>(panel->property("actionsModel").value<QObject*>())
                         : nullptr;
        };
        const auto removeAll = [actionsModel] {
            if (QAbstractItemModel* model = actionsModel()) {
                while (model->rowCount() > 0)
                    QMetaObject::invokeMethod(model, "remove", Q_ARG(int, 0));
            }
        };
        steps.push_back({shot("Map"), [this] {
                             if (QObject* panel = actionsPanel()) {
                                 QMetaObject::invokeMethod(panel, "createAction");
                                 QQmlProperty::write(panel, QStringLiteral("boundKey"), keyValue("MouseBackButton"));
                             }
                         }});
        steps.push_back({shot("Macro_unclosed"), [this] {
                             requestType(1);
                             QObject* editor = actionsEditor();
                             auto* table = editor ? editor->property("tableModel").value<QObject*>() : nullptr;
                             if (!table)
                                 return;
                             QQmlProperty::write(table, QStringLiteral("recording"), true);
                             // A press of A (key 2) whose release, which the
                             // recording gave it as it stopped, is deleted.
                             QMetaObject::invokeMethod(editor, "takeMacroEvent", Q_ARG(QVariant, 2), Q_ARG(QVariant, 2));
                             QQmlProperty::write(table, QStringLiteral("recording"), false);
                             QMetaObject::invokeMethod(table, "remove", Q_ARG(int, 1));
                         }});
        steps.push_back({{}, [this, removeAll] {
                             if (QObject* editor = actionsEditor())
                                 QMetaObject::invokeMethod(editor, "stopRecordingAndEditing");
                             removeAll();
                         }});
        steps.push_back({shot("Macro_unavailable"), [this, actionsModel] {
                             QAbstractItemModel* model = actionsModel();
                             if (!model)
                                 return;
                             // Eight macros, not yet bound: the mouse takes no ninth.
                             for (int i = 0; i < 8; ++i) {
                                 ActionData macro;
                                 macro.title = QStringLiteral("M%1").arg(i + 1);
                                 macro.type = ActionParameters::Macro;
                                 QMetaObject::invokeMethod(model, "append", Q_ARG(QVariant, QVariant::fromValue(macro)));
                             }
                             if (QObject* panel = actionsPanel()) {
                                 QMetaObject::invokeMethod(panel, "createAction");
                                 QQmlProperty::write(panel, QStringLiteral("boundKey"), keyValue("MouseForwardButton"));
                             }
                         }});
        steps.push_back({{}, removeAll});
    }

    // The pages of the selected device reached with the keyboard alone. Tab
    // goes round the window to a page's button in the side column, Enter (or
    // Space, every other page) opens the page, and Tab goes on round the
    // window, through the page's controls, to the next page's button. Each item Tab reaches is looked at once a
    // device: in the picture of the window its focus shows as a ring around
    // it, against the same window with the keyboard's marks gone as a click
    // ends them ("Unmarked <state>: <item>: <what is missing>", both pictures
    // written). A page its button does not open: "Not opened <state>: ...";
    // a page button Tab does not reach: "Not reached <state>: ...". Then
    // "Keyboard <device>: <n> of <m> pages opened, <k> items looked at".
    void walkByKeyboard(const QString& device, const QString& theme)
    {
        QQuickItem* sideBar = findShownItem(m_window->contentItem(), QStringLiteral("mainSideBar"));
        const QVariantList tabs = sideBar ? sideBar->property("shownTabs").toList() : QVariantList();
        // The second page first: a page button that opens the page shown
        // already proves nothing. After the first page, once more round.
        std::vector<std::pair<QVariantMap, int>> targets; // tab, key that opens it (0: none, a round only)
        for (int i = 1; i <= tabs.size(); ++i)
            targets.emplace_back(tabs[i % tabs.size()].toMap(), i % 2 ? Qt::Key_Return : Qt::Key_Space);
        if (!targets.empty())
            targets.emplace_back(targets.back().first, 0);
        std::vector<QPointer<QQuickItem>> looked;
        int opened = 0;
        QString page = mainContent() ? screenNameOf(mainContent()->property("currentScreen")) : QString();
        for (const auto& [tab, key] : targets) {
            const QString state = QStringLiteral("device_%1_%2_keyboard_%3").arg(device, page, theme);
            const QString button = QStringLiteral("tab_") + tab.value(QStringLiteral("icon")).toString();
            bool reached = false;
            // The side column comes before the pages: Tab goes round the
            // whole window, through the page just opened, to the next button.
            bool round = false;
            for (int presses = 0; presses < kMostTabStops && !reached; ++presses) {
                FocusMarks::press(m_window, Qt::Key_Tab);
                // A control may pass the focus on (a selected tab), a page
                // scroll to it or a menu open around it, on a later event.
                QQuickItem* focus = FocusMarks::settledFocus(m_window);
                if (!focus)
                    continue;
                round = round || !sideBar->isAncestorOf(focus);
                reached = round && focus->objectName() == button;
                if (std::none_of(looked.cbegin(), looked.cend(), [focus](const QPointer<QQuickItem>& item) { return item == focus; })) {
                    looked.emplace_back(focus);
                    lookAtFocusMark(state, focus, int(looked.size()));
                }
            }
            if (!reached) {
                std::printf("Not reached %s: %s after %d presses of Tab\n", qPrintable(state), qPrintable(button),
                            kMostTabStops);
                break;
            }
            if (key == 0)
                break;
            FocusMarks::press(m_window, key);
            const QVariant screen = tab.value(QStringLiteral("screen"));
            for (int frame = 0; frame < 20 && mainContent()->property("currentScreen") != screen; ++frame)
                FocusMarks::waitForFrame(m_window, 250);
            if (mainContent()->property("currentScreen") == screen) {
                ++opened;
                page = screenNameOf(screen);
            } else {
                std::printf("Not opened %s: %s by %s\n", qPrintable(state), qPrintable(button),
                            key == Qt::Key_Return ? "Enter" : "Space");
            }
        }
        std::printf("Keyboard %s: %d of %d pages opened, %d items looked at\n", qPrintable(device), opened,
                    int(tabs.size()), int(looked.size()));
        std::fflush(stdout);
    }

    // The dialogs of the window and of the selected device with the keyboard
    // alone, each the first time a round offers it: the settings on each
    // of their pages, a new
    // profile (its linked programs switched on), the colour picker (after
    // "Add to favourites"), the device's settings, the crop dialog over a
    // picture, the help of the Vernil Step and Haptics pages, and the
    // firmware dialogs.
    void keyboardDialogSteps(std::vector<Step>& steps, const QString& device, const QString& theme)
    {
        const auto dialog = [&](const QString& name, std::function<QObject*()> open,
                                std::function<void(QObject*)> prepare = {}) {
            if (!m_shownDialogs.insert(QStringLiteral("keyboard_") + name).second)
                return;
            const QString state = QStringLiteral("device_%1_keyboard_%2_dialog_%3").arg(device, theme, name);
            steps.push_back({{}, [this, open, prepare] {
                                 closeDialog();
                                 m_dialog = open();
                                 if (m_dialog && prepare)
                                     prepare(m_dialog);
                             }});
            // A dialog the device turned out not to offer (no colour to
            // pick on its lighting now) is left to a later device.
            steps.push_back({{}, [this, state, name] {
                                 if (m_shownDialogs.count(QStringLiteral("keyboard_") + name))
                                     walkDialogByKeyboard(state, m_dialog);
                             }});
            steps.push_back(closeDialogStep());
        };
        // The settings on each of their pages, the language's first.
        const std::vector<std::pair<int, const char*>> settingsPages{
            {0, ""}, {1, "_theme"}, {3, "_shortcuts"}, {4, "_sw_version"}, {6, "_about"}};
        for (const auto& [index, page] : settingsPages) {
            const int pageIndex = index;
            dialog(QStringLiteral("settings") + QLatin1String(page), [this, pageIndex] {
                QMetaObject::invokeMethod(m_window, "openSettings", Q_ARG(QVariant, pageIndex));
                return settingsDialog();
            });
        }
        dialog(QStringLiteral("profile_create"), [this] {
            QObject* menu = findObject(QStringLiteral("profilesMenu"));
            if (!menu)
                return static_cast<QObject*>(nullptr);
            QMetaObject::invokeMethod(menu, "openDialog", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0));
            return menu->property("dialog").value<QObject*>();
        }, [](QObject* profileDialog) {
            // The linked programs on, as a user switches them on to add one.
            auto* item = profileDialog->property("contentItem").value<QQuickItem*>();
            if (QQuickItem* link = item ? findItem(item, QStringLiteral("profileDialogLinkSwitch")) : nullptr)
                link->setProperty("checked", true);
        });
        QObject* content = mainContent();
        for (const QVariant& screen : content->property("availableScreens").toList()) {
            const QString panel = screenNameOf(screen);
            const auto show = [this, screen] { QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screen); };
            if (panel == QLatin1String("Lightings") && !m_shownDialogs.count(QStringLiteral("keyboard_colorPicker"))) {
                steps.push_back({{}, show});
                dialog(QStringLiteral("colorPicker"), [this] {
                    QObject* picker = colorPickerOf(findShownItem(m_window->contentItem(), QStringLiteral("lightingPanel")));
                    if (!picker) {
                        m_shownDialogs.erase(QStringLiteral("keyboard_colorPicker"));
                        return static_cast<QObject*>(nullptr);
                    }
                    QMetaObject::invokeMethod(picker, "openDialog");
                    return picker->property("colorDialog").value<QObject*>();
                }, [](QObject* picker) {
                    // A colour of its own (not the rainbow), "Add to favourites" pressed:
                    // every favourite a stop.
                    picker->setProperty("isRandom", false);
                    picker->setProperty("addMode", true);
                });
            } else if (panel == QLatin1String("DeviceDisplay") && !m_shownDialogs.count(QStringLiteral("keyboard_cropDialog"))) {
                steps.push_back({{}, show});
                dialog(QStringLiteral("cropDialog"), [this] { return openCropper(findObject(QStringLiteral("cropDialog"))); });
            } else if (panel == QLatin1String("SOCD") && !m_shownDialogs.count(QStringLiteral("keyboard_helpDialog"))) {
                steps.push_back({{}, show});
                dialog(QStringLiteral("helpDialog"), [this] { return openPopup("helpDialog"); });
            } else if (panel == QLatin1String("Haptics") && !m_shownDialogs.count(QStringLiteral("keyboard_hapticsHelp"))) {
                steps.push_back({{}, show});
                dialog(QStringLiteral("hapticsHelp"), [this] { return openPopup("hapticsHelp"); });
            }
        }
        dialog(QStringLiteral("settings_device"), [this] {
            openDeviceSettings();
            return deviceSettings();
        });
        if (selectedHas("IFwUpdate")) {
            for (const char* loader : {"newFirmwareLoader", "firmwareFailedLoader", "firmwareHelpLoader"}) {
                QString name = QString::fromLatin1(loader);
                name.chop(int(qstrlen("Loader")));
                dialog(name, [this, loader] { return openWindowDialog(loader); });
            }
        }
    }

    // What the mouse works in a dialog: its visible, enabled controls that
    // show (buttons, switches, check boxes, combo and spin boxes, sliders)
    // and the text fields it can type into.
    static void collectControls(QQuickItem* item, std::vector<QQuickItem*>& found)
    {
        if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
            return;
        const bool field = (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
                           && !item->property("readOnly").toBool();
        const bool control = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
                             || item->inherits("QQuickSpinBox") || item->inherits("QQuickSlider")
                             || item->inherits("QQuickRangeSlider");
        if ((field || control) && item->width() > 0 && item->height() > 0 && !FocusMarks::shownBox(item).isEmpty()) {
            found.push_back(item);
            // A combo or spin box's own text field is the box's.
            if (control)
                return;
        }
        for (QQuickItem* child : item->childItems())
            collectControls(child, found);
    }

    // A dialog with the keyboard alone: Tab goes round its stops; each shows
    // a ring in the picture of the window ("Unmarked <state>: ..."), and every
    // control the mouse works in it is one of them ("Not reached <state>: <control> by Tab").
    // Then "Dialog <state>: <n> stops, <m> controls".
    void walkDialogByKeyboard(const QString& state, QObject* dialog)
    {
        auto* content = dialog ? dialog->property("contentItem").value<QQuickItem*>() : nullptr;
        QQuickItem* card = content;
        while (card && !card->inherits("QQuickPopupItem"))
            card = card->parentItem();
        if (!card) {
            std::printf("Not opened %s: no dialog\n", qPrintable(state));
            std::fflush(stdout);
            return;
        }
        for (int frame = 0; frame < 20 && !dialog->property("opened").toBool(); ++frame)
            FocusMarks::waitForFrame(m_window, 250);
        FocusMarks::settle(card);
        shootDialog(state);
        std::vector<QQuickItem*> controls;
        collectControls(card, controls);
        std::vector<QPointer<QQuickItem>> stops;
        for (int presses = 0; presses < kMostDialogStops; ++presses) {
            FocusMarks::press(m_window, Qt::Key_Tab);
            QQuickItem* focus = FocusMarks::settledFocus(m_window);
            if (!focus || (focus != card && !card->isAncestorOf(focus)))
                break;
            if (std::any_of(stops.cbegin(), stops.cend(), [focus](const QPointer<QQuickItem>& stop) { return stop == focus; }))
                break; // round once
            stops.emplace_back(focus);
            lookAtFocusMark(state, focus, int(stops.size()));
        }
        for (QQuickItem* control : controls) {
            const bool reached = std::any_of(stops.cbegin(), stops.cend(), [control](const QPointer<QQuickItem>& stop) {
                return stop && (stop == control || control->isAncestorOf(stop));
            });
            if (!reached) {
                const QString name = control->objectName().isEmpty()
                                         ? QString::fromLatin1(control->metaObject()->className())
                                         : control->objectName();
                const QString text = control->property("text").toString();
                std::printf("Not reached %s: %s%s by Tab\n", qPrintable(state), qPrintable(name),
                            text.isEmpty() ? "" : qPrintable(QStringLiteral(" \"%1\"").arg(text)));
            }
        }
        std::printf("Dialog %s: %d stops, %d controls\n", qPrintable(state), int(stops.size()), int(controls.size()));
        std::fflush(stdout);
    }

    // The dialog as it opened, before Tab moves anything: its picture, and
    // whatever of it is cut or spilled ("Clipped <state>: ...") once its
    // layout has had the time to settle, and in a language of another script
    // its texts left in Latin ("Untranslated <state>: ...").
    void shootDialog(const QString& state)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kLayoutSettleMs && !LayoutCheck::findings(m_window->contentItem()).isEmpty())
            FocusMarks::waitForFrame(m_window, kPollMs);
        std::printf("State %s\n", qPrintable(state));
        const QImage image = ViewKeys::drawn(m_window);
        const QString path = m_outDir + QLatin1Char('/') + state + QStringLiteral(".png");
        if (image.isNull() || !image.save(path))
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        if (m_reportUntranslated)
            reportUntranslated(state, m_window->contentItem());
        for (const QString& finding : LayoutCheck::findings(m_window->contentItem()))
            std::printf("Clipped %s: %s\n", qPrintable(state), qPrintable(finding));
        std::fflush(stdout);
    }

    QString screenNameOf(const QVariant& screen) const
    {
        QVariant name;
        QMetaObject::invokeMethod(mainContent(), "screenName", Q_RETURN_ARG(QVariant, name), Q_ARG(QVariant, screen));
        return name.toString();
    }

    // The focused item in the picture of the window, and the same window
    // without the window's mark of the keyboard's focus (its "focusRing";
    // a control's own focus look, a darker text or a slightly thicker border,
    // is easily missed). Nothing else changes between the two: a control
    // that lost its focus look might move what is around it (the profiles
    // menu folds).
    void lookAtFocusMark(const QString& state, QQuickItem* item, int number)
    {
        FocusMarks::settle(item);
        const QImage marked = ViewKeys::drawn(m_window);
        QQuickItem* ring = findItem(m_window->contentItem(), QStringLiteral("focusRing"));
        if (ring) {
            ring->setOpacity(0);
            FocusMarks::waitForFrame(m_window);
        }
        const QImage unmarked = ViewKeys::drawn(m_window);
        if (ring)
            ring->setOpacity(1);
        const QString missing = FocusMarks::ringMissing(marked, unmarked, item);
        if (missing.isEmpty())
            return;
        const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                          : item->objectName();
        std::printf("Unmarked %s: %d %s: %s\n", qPrintable(state), number, qPrintable(name), qPrintable(missing));
        const QString file = m_outDir + QLatin1Char('/') + state + QStringLiteral("_%1").arg(number);
        marked.save(file + QStringLiteral("_marked.png"));
        unmarked.save(file + QStringLiteral("_unmarked.png"));
        std::fflush(stdout);
    }

    void unplugModels()
    {
        for (const auto& [container, emulator] : m_plugged)
            m_hid.unplugContainer(container);
        // Kept to the end: the program lets go of them on its own time.
        for (auto& plugged : m_plugged)
            m_unplugged.push_back(std::move(plugged.second));
        m_plugged.clear();
    }

    // Every state is reported, and its picture written: what the window
    // shows (on the offscreen platform, what it last drew, at a pixel ratio
    // other than 1 its top left part).
    void shoot(const QString& state)
    {
        std::printf("State %s\n", qPrintable(state));
        std::fflush(stdout);
        const QString path = m_outDir + QLatin1Char('/') + state + QStringLiteral(".png");
        const QImage image = ViewKeys::drawn(m_window);
        if (image.isNull() || !image.save(path))
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
        if (m_reportUntranslated)
            reportUntranslated(state, m_window->contentItem());
        reportUntranslatedKeyNames(state);
        reportLegendsAndVersion(state);
        reportCrowding(state);
        reportBrokenFrames(state);
        for (const QString& finding : LayoutCheck::findings(m_window->contentItem()))
            std::printf("Clipped %s: %s\n", qPrintable(state), qPrintable(finding));
        std::fflush(stdout);
    }

    // After a switch to another page of the control panel (another screen or
    // device), the panel as the window shows it, drawn over what was there,
    // against a fresh render of it: a pixel of the previous page the renderer
    // did not repaint differs ("Stale <state>: ..."). Then goes on.
    void compareWithFreshRender(const QString& state, std::function<void()> then)
    {
        QQuickItem* panel = findShownItem(m_window->contentItem(), QStringLiteral("controlPanel"));
        const QString page = panel && panel->isVisible()
                                 ? devicesSelectedName() + QLatin1Char('/') + panel->property("currentPanel").toString()
                                 : QString();
        // At a pixel ratio half way between whole ones (a screen scaled by
        // 1.5) Qt Quick's software renderer repaints what a closed dialog's
        // shade covered a device pixel short at some item edges: those
        // leftovers are the renderer's own, not the pages'.
        const qreal ratio = m_window->devicePixelRatio();
        const qreal fraction = ratio - std::floor(ratio);
        const bool halfStep = fraction > 0.25 && fraction < 0.75;
        const bool switched = !halfStep && !page.isEmpty() && !m_lastPage.isEmpty() && page != m_lastPage;
        m_lastPage = page;
        // In the window's own pixels, as the picture of what it shows.
        const QSize pixelSize(qRound(m_window->width() * ratio), qRound(m_window->height() * ratio));
        const QSharedPointer<QQuickItemGrabResult> fresh = switched ? m_window->contentItem()->grabToImage(pixelSize)
                                                                    : QSharedPointer<QQuickItemGrabResult>();
        if (!fresh) {
            then();
            return;
        }
        const QImage shownPicture = ViewKeys::drawn(m_window);
        const QRectF area = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        auto done = std::make_shared<bool>(false);
        const auto finish = [this, done, then, fresh, shownPicture, area, state](bool rendered) {
            if (*done)
                return;
            *done = true;
            if (!rendered)
                std::printf("Stale %s: no fresh render of the window\n", qPrintable(state));
            else
                reportStale(state, shownPicture, fresh->image(), area);
            std::fflush(stdout);
            then();
        };
        connect(fresh.data(), &QQuickItemGrabResult::ready, this, [finish] { finish(true); });
        QTimer::singleShot(kFeaturesTimeoutMs, this, [finish] { finish(false); });
    }

    // The pixels of the area that the window shows otherwise than a fresh
    // render of it draws them anywhere within a pixel around: the fresh render
    // may place a text's letters a pixel off and smooth them otherwise, a
    // leftover lies where the new page has nothing like it. Letters differ in
    // specks; a leftover line or edge differs in a run of pixels.
    void reportStale(const QString& state, const QImage& shownPicture, const QImage& freshPicture, const QRectF& area)
    {
        constexpr int kChannelDifference = 48;
        constexpr int kStaleRun = 24;
        if (shownPicture.isNull() || freshPicture.isNull()) {
            std::printf("Stale %s: no picture of the window\n", qPrintable(state));
            return;
        }
        // The fresh render holds the items alone; the window's colour lies under them.
        QImage fresh(freshPicture.size(), QImage::Format_ARGB32);
        fresh.fill(m_window->color());
        {
            QPainter painter(&fresh);
            painter.drawImage(0, 0, freshPicture);
        }
        // Both from the window's top left corner in its own pixels; a platform
        // may give less of what the window shows than all of it.
        const QImage shown = shownPicture.convertToFormat(QImage::Format_ARGB32);
        const qreal ratio = m_window->devicePixelRatio();
        // The outermost rows and columns of a picture are left out: a window
        // may be a fraction of a pixel smaller than its content says.
        constexpr int kEdge = 2;
        const QRect pixelsOf = QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio)
                                   .toAlignedRect()
                               & shown.rect().adjusted(kEdge, kEdge, -kEdge, -kEdge)
                               & fresh.rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
        int count = 0;
        QRect stale;
        // The longest run of differing pixels along a row and down a column.
        int longestRun = 0;
        std::vector<int> columnRuns(size_t(std::max(0, pixelsOf.right() + 1)), 0);
        for (int y = pixelsOf.top(); y <= pixelsOf.bottom(); ++y) {
            int rowRun = 0;
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            for (int x = pixelsOf.left(); x <= pixelsOf.right(); ++x) {
                const auto alike = [&](int dx, int dy) {
                    const QRgb b = fresh.pixel(std::clamp(x + dx, 0, fresh.width() - 1),
                                               std::clamp(y + dy, 0, fresh.height() - 1));
                    return std::abs(qRed(a[x]) - qRed(b)) <= kChannelDifference
                           && std::abs(qGreen(a[x]) - qGreen(b)) <= kChannelDifference
                           && std::abs(qBlue(a[x]) - qBlue(b)) <= kChannelDifference;
                };
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy) {
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = alike(dx, dy);
                }
                rowRun = found ? 0 : rowRun + 1;
                columnRuns[size_t(x)] = found ? 0 : columnRuns[size_t(x)] + 1;
                longestRun = std::max({longestRun, rowRun, columnRuns[size_t(x)]});
                if (!found) {
                    ++count;
                    stale |= QRect(x, y, 1, 1);
                }
            }
        }
        if (longestRun >= kStaleRun) {
            std::printf("Stale %s: %d pixels of the previous page left in (%d, %d, %d × %d), %d in a row\n",
                        qPrintable(state), count, stale.x(), stale.y(), stale.width(), stale.height(), longestRun);
            fresh.save(m_outDir + QLatin1Char('/') + state + QStringLiteral("_fresh.png"));
            shown.save(m_outDir + QLatin1Char('/') + state + QStringLiteral("_shown.png"));
        }
    }

    QString devicesSelectedName() const
    {
        auto* model = m_window->property("devicesListModel").value<QObject*>();
        auto* device = model ? model->property("selectedDeviceRaw").value<QObject*>() : nullptr;
        return device ? QString::number(quintptr(device), 16) : QString();
    }

    // What a glance at the window would catch: a key of the keyboard view
    // shown that does not show its legend whole ("No legend <state>: ..."),
    // and a version text broken over lines ("Version broken <state>: ...").
    void reportLegendsAndVersion(const QString& state)
    {
        QQuickItem* view = findItem(m_window->contentItem(), QStringLiteral("keyboardView"));
        if (view && view->isVisible()) {
            const QStringList missing = ViewKeys::withoutLegend(view);
            if (!missing.isEmpty())
                std::printf("No legend %s: %s\n", qPrintable(state), qPrintable(missing.join(QStringLiteral(", "))));
        }
        for (const char* name : {"currentVersion", "versionText"}) {
            QObject* text = findObject(QString::fromLatin1(name));
            if (text && text->property("visible").toBool() && text->property("lineCount").toInt() > 1) {
                std::printf("Version broken %s: %s over %d lines\n", qPrintable(state), name,
                            text->property("lineCount").toInt());
            }
        }
        std::fflush(stdout);
    }

    // The selected DPI card's frame, in the theme's selection colour, drawn
    // in one piece all round, its corners included: "Broken frame <state>:
    // ..." where the picture shows it in pieces (a corner left open a pixel
    // or two, as a window scaled down drew the bottom ones).
    void reportBrokenFrames(const QString& state)
    {
        reportStripCards(state);
        const QImage picture = ViewKeys::drawn(m_window);
        for (int slot = 0; slot < 8; ++slot) {
            QQuickItem* card = findShownItem(m_window->contentItem(), QStringLiteral("dpiSlot%1").arg(slot));
            if (!card || !card->isVisible() || !card->property("selected").toBool())
                continue;
            const int pieces = framePieces(picture, card);
            if (pieces != 1)
                std::printf("Broken frame %s: dpiSlot%d drawn in %d pieces\n", qPrintable(state), slot, pieces);
        }
        std::fflush(stdout);
    }

    // The device strip's cards drawn whole: each card's bottom edge clear of
    // the strip's (which cuts what reaches it, and rounds a border lying on
    // it away in a window scaled down), and each picture clear of its card's
    // border above and below ("Broken frame <state>: deviceEntry<n> ...").
    void reportStripCards(const QString& state)
    {
        constexpr qreal kLeastGap = 1.5; // in the scene: a device pixel and more at any scale down
        constexpr qreal kPictureRoom = 2; // between a picture and the border, on top of the border
        QQuickItem* list = findShownItem(m_window->contentItem(), QStringLiteral("devicesList"));
        if (!list || !list->isVisible())
            return;
        const auto box = [](const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        const QRectF strip = box(list);
        for (int entry = 0; entry < 16; ++entry) {
            QQuickItem* card = findItem(list, QStringLiteral("deviceEntry%1").arg(entry));
            QQuickItem* frame = card ? findItem(card, QStringLiteral("frame")) : nullptr;
            QQuickItem* image = card ? findItem(card, QStringLiteral("picture")) : nullptr;
            if (!frame || !card->isVisible())
                continue;
            const QRectF edge = box(frame);
            if (strip.bottom() - edge.bottom() < kLeastGap)
                std::printf("Broken frame %s: deviceEntry%d's card on the strip's bottom edge, %.1f px from it\n",
                            qPrintable(state), entry, strip.bottom() - edge.bottom());
            if (!image || image->property("status").toInt() != 1) // Image.Ready
                continue;
            // What the picture paints, in the middle of its item (whose box
            // in the scene carries its own scale).
            const QRectF place = box(image);
            const qreal factor = place.width() / std::max(1.0, image->width());
            const QSizeF painted(image->property("paintedWidth").toReal() * factor,
                                 image->property("paintedHeight").toReal() * factor);
            const QRectF drawn(place.center().x() - painted.width() / 2, place.center().y() - painted.height() / 2,
                               painted.width(), painted.height());
            const qreal room = (1 + kPictureRoom) * (edge.height() / std::max(1.0, frame->height()));
            // Above and below: a mouse stands as tall as its card lets it.
            const QRectF inside = edge.adjusted(0, room, 0, -room);
            if (drawn.top() + 0.5 < inside.top() || drawn.bottom() - 0.5 > inside.bottom())
                std::printf("Broken frame %s: deviceEntry%d's picture on its card's border (%.0f px below, %.0f px above it)\n",
                            qPrintable(state), entry, drawn.bottom() - inside.bottom(), inside.top() - drawn.top());
        }
        std::fflush(stdout);
    }

    // The pieces (8-connected) of the frame drawn in the selection colour
    // along the inside of the item's box: 1 for a frame drawn whole.
    static int framePieces(const QImage& picture, const QQuickItem* item)
    {
        constexpr int kBand = 3; // the frame lies within this many pixels of the box's edge
        constexpr int kRedness = 60; // red over green of a pixel at least half the selection colour
        const qreal ratio = picture.devicePixelRatio();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRect pixels = QRectF(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio)
                                 .toAlignedRect()
                             & picture.rect();
        const auto inFrame = [&](int x, int y) {
            if (!pixels.contains(x, y))
                return false;
            const bool nearEdge = x - pixels.left() < kBand || pixels.right() - x < kBand || y - pixels.top() < kBand
                                  || pixels.bottom() - y < kBand;
            const QRgb pixel = picture.pixel(x, y);
            return nearEdge && qRed(pixel) - qGreen(pixel) > kRedness;
        };
        std::set<std::pair<int, int>> seen;
        int pieces = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (!inFrame(x, y) || !seen.insert({x, y}).second)
                    continue;
                ++pieces;
                std::vector<std::pair<int, int>> open{{x, y}};
                while (!open.empty()) {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            if (inFrame(px + dx, py + dy) && seen.insert({px + dx, py + dy}).second)
                                open.emplace_back(px + dx, py + dy);
                        }
                    }
                }
            }
        }
        return pieces;
    }

    // Items that a glance finds crowded, in the interface's own pixels
    // ("Crowded <state>: ..."): the virtual-device button reaching out of the
    // device rail (the folded profiles menu) over the page column, and the
    // hardware-profile buttons almost touching the layer buttons below them.
    void reportCrowding(const QString& state)
    {
        constexpr qreal kRail = 90;
        constexpr qreal kLeastGap = 6;
        QQuickItem* design = findItem(m_window->contentItem(), QStringLiteral("designArea"));
        if (!design)
            return;
        const auto box = [design](const QQuickItem* item) {
            return item->mapRectToItem(design, QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem* button = findItem(m_window->contentItem(), QStringLiteral("virtualDeviceButton"));
        if (button && button->isVisible() && box(button).right() > kRail + 0.5) {
            std::printf("Crowded %s: virtualDeviceButton reaches %.0f px past the device rail\n", qPrintable(state),
                        box(button).right() - kRail);
        }
        QQuickItem* profile = findShownItem(m_window->contentItem(), QStringLiteral("hwProfile0"));
        QQuickItem* layer = findShownItem(m_window->contentItem(), QStringLiteral("winMode"));
        if (profile && layer && profile->isVisible() && layer->isVisible()) {
            const qreal gap = box(layer).top() - box(profile).bottom();
            if (gap < kLeastGap)
                std::printf("Crowded %s: hwProfile0 %.0f px above winMode (at least %.0f)\n", qPrintable(state), gap,
                            kLeastGap);
        }
        std::fflush(stdout);
    }

    // Visible texts of the item tree (popups included: they live on the
    // window's overlay) that still read as English. What the user or a device
    // named (device and profile names), the program's version and each
    // language's name in itself on the language page are data, not interface
    // texts, wherever a text quotes them.
    void reportUntranslated(const QString& state, QQuickItem* root)
    {
        QSet<QString> data;
        const auto addData = [&data](const QString& text) {
            auto found = latinWord().globalMatch(text);
            while (found.hasNext())
                data.insert(found.next().captured());
        };
        addData(QCoreApplication::applicationVersion());
        for (int row = 0; row < devices()->rowCount(); ++row)
            addData(devices()->index(row, 0).data(Qt::DisplayRole).toString());
        std::function<void(QQuickItem*)> collectTitles = [&](QQuickItem* item) {
            if (item->objectName().startsWith(QLatin1String("profileButton")))
                addData(item->property("profileTitle").toString());
            for (QQuickItem* child : item->childItems())
                collectTitles(child);
        };
        collectTitles(root);
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (!item->isVisible() || item->opacity() <= 0)
                return;
            const QVariant text = item->property("text");
            const bool ownName = item->objectName() == QLatin1String("nativeName");
            if (!ownName && text.userType() == QMetaType::QString && looksEnglish(text.toString(), data)) {
                std::printf("Untranslated %s: %s\n", qPrintable(state),
                            qPrintable(text.toString().replace(QLatin1Char('\n'), QLatin1Char(' '))));
                std::fflush(stdout);
            }
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(root);
    }

    // The keys of the keyboard view shown, each named in the interface
    // language: its name in the view's layout must have a translation in the
    // language's file.
    void reportUntranslatedKeyNames(const QString& state)
    {
        QQuickItem* view = findItem(m_window->contentItem(), QStringLiteral("keyboardView"));
        const DeviceKeys::Tools* tools = DeviceKeys::Tools::instance();
        const QTranslator* translator = languageFile();
        if (!view || !view->isVisible() || !tools || !translator)
            return;
        const auto layout = DeviceKeys::Layout(view->property("keysLayout").toInt());
        std::set<QString> reported;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->metaObject()->indexOfProperty("legendText") >= 0) {
                const QString name = tools->keyToText(DeviceKeys::Key(item->property("keyId").toInt()), layout);
                if (KeyNameTranslations::needsTranslation(name)
                    && translator->translate("TranslationKeys", name.toUtf8().constData()).isEmpty()
                    && reported.insert(name).second) {
                    std::printf("Untranslated key name %s: %s\n", qPrintable(state), qPrintable(name));
                }
                return;
            }
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(view);
    }

    // The translation file of the interface language, as built beside the program.
    const QTranslator* languageFile()
    {
        auto* translator = m_window->property("translator").value<QObject*>();
        if (!translator)
            return nullptr;
        const QString code = ZelTranslator::languageCode(ZelTranslator::Language(translator->property("language").toInt()));
        auto& file = m_languageFiles[code];
        if (!file) {
            file = std::make_unique<QTranslator>();
            if (!KeyNameTranslations::loadBesideExecutable(*file, code))
                std::printf("Untranslated key name: no translation file for %s\n", qPrintable(code));
        }
        return file.get();
    }

    static const QRegularExpression& latinWord()
    {
        static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
        return word;
    }

    // A word of three or more Latin letters, outside the markup of a styled
    // text, that is none of the names the interface keeps in every language
    // (brand and feature names, units, file kinds, and the key names, which
    // have their own translations) nor a word of the data shown.
    static bool looksEnglish(const QString& text, const QSet<QString>& data)
    {
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        static const QSet<QString> kept = [] {
            QSet<QString> words;
            const QString names = QStringLiteral("Vorlan VORLAN Zelmar Vernil Step Mod Tap Orvane DPI USB WiFi Win "
                                                 "Mac Alt Ctrl Esc Tab Del BAN JPG JPEG PNG BMP WAV GIF ZEL www vorlan "
                                                 "com https wav PulseAudio PipeWire");
            for (const QString& name : names.split(QLatin1Char(' ')))
                words.insert(name);
            // Key names and what the key caps show, as a text may quote them.
            const QMetaEnum keys = QMetaEnum::fromType<DeviceKeys::Key>();
            for (int layout = 0; layout < DeviceKeys::kLayoutCount; ++layout) {
                for (int index = 0; index < keys.keyCount(); ++index) {
                    const auto key = DeviceKeys::Key(keys.value(index));
                    for (const QString& name : {TranslationKeys::translateKeyName(key, DeviceKeys::Layout(layout)),
                                                KeyLegends::legend(key, DeviceKeys::Layout(layout))}) {
                        auto found = latinWord().globalMatch(name);
                        while (found.hasNext())
                            words.insert(found.next().captured());
                    }
                }
            }
            return words;
        }();
        // Key names on keys may carry zero-width spaces where they may break,
        // names word joiners where they may not.
        auto words = latinWord().globalMatch(
            QString(text).remove(markup).remove(QChar(0x200B)).remove(QChar(0x2060)));
        while (words.hasNext()) {
            const QString word = words.next().captured();
            if (!kept.contains(word) && !data.contains(word))
                return true;
        }
        return false;
    }

    QQuickItem* firstProfile() const { return findItem(m_window->contentItem(), QStringLiteral("profileButton0")); }

    QObject* settingsDialog() const { return m_window->property("settingsDialog").value<QObject*>(); }

    void setLanguage(const char* language)
    {
        auto* translator = m_window->property("translator").value<QObject*>();
        const QMetaProperty property =
            translator->metaObject()->property(translator->metaObject()->indexOfProperty("language"));
        property.write(translator, property.enumerator().keyToValue(language));
    }

    // The window on a screen of this many pixels ("<width>x<height>"), as it
    // fits itself to what a screen leaves it; on every platform, the
    // offscreen one's fixed stand-in included. The interface counts in its
    // own pixels, the screen's divided by the window's pixel ratio. Assigned
    // as the window's own code would, so that no later evaluation of its
    // bindings (a language switch re-evaluates them all) brings the
    // platform's screen back.
    void fitScreen(const QString& size)
    {
        const QStringList sides = size.split(QLatin1Char('x'));
        if (sides.size() != 2)
            return;
        const qreal ratio = m_window->devicePixelRatio();
        QQmlExpression assignment(qmlContext(m_window), m_window,
                                  QStringLiteral("availableArea = Qt.rect(0, 0, %1, %2)")
                                      .arg(std::floor(sides[0].toInt() / ratio))
                                      .arg(std::floor(sides[1].toInt() / ratio)));
        assignment.evaluate();
        if (assignment.hasError())
            std::fprintf(stderr, "Cannot fit the window: %s\n", qPrintable(assignment.error().toString()));
    }

    void setTheme(const QString& name)
    {
        auto* settings = m_window->property("settingsAccessor").value<QObject*>();
        QQmlProperty::write(settings, QStringLiteral("currentTheme"), name);
    }

    void next()
    {
        if (!m_window)
            return;
        if (m_index >= m_steps.size()) {
            QCoreApplication::exit(m_incomplete ? 1 : 0);
            return;
        }
        // A copy: the action may add steps, which moves the list.
        const std::function<void()> action = m_steps[m_index].action;
        action();
        QTimer::singleShot(kSettleMs, this, [this] {
            const Step& done = m_steps[m_index++];
            if (done.shot.isEmpty()) {
                next();
                return;
            }
            const QString state = done.shot;
            shootWhenLaidOut(state, 0, [this, state] { compareWithFreshRender(state, [this] { next(); }); });
        });
    }

    void shootWhenLaidOut(const QString& state, int waited, const std::function<void()>& then)
    {
        if (!m_window)
            return;
        if (waited < kLayoutSettleMs && !LayoutCheck::findings(m_window->contentItem()).isEmpty()) {
            QTimer::singleShot(kPollMs, this, [this, state, waited, then] {
                shootWhenLaidOut(state, waited + kPollMs, then);
            });
            return;
        }
        shoot(state);
        then();
    }

    // Gone once a closing step has ended the interface; the steps stop there.
    QPointer<QQuickWindow> m_window;
    QString m_outDir;
    // The device and control panel page of the last state shot.
    QString m_lastPage;
    FakeHid::FakeHidBackend& m_hid;
    std::vector<Step> m_steps;
    size_t m_index = 0;
    int m_round = 0;
    int m_userKeysRound = 0;
    // LightingParameters::Custom, and the effect shown before it.
    static constexpr int kCustomMode = 3;
    int m_modeBefore = 0;
    // The keys the Custom steps painted, each with its brush.
    std::vector<std::pair<DeviceKeys::Key, QColor>> m_painted;
    // What of the dialogs of the current round was shot (a screen's, the firmware's, ...).
    std::set<QString> m_shownDialogs;
    // The dialog the last dialog step opened.
    QPointer<QObject> m_dialog;
    int m_waited = 0;
    int m_settledChecks = 0;
    QString m_featuresState;
    // A device or feature never came: states are missing.
    bool m_incomplete = false;
    bool m_reportUntranslated = false;
    // Only the Custom lighting of each model (ZEL_SCREENS_PAINTING).
    bool m_paintingOnly = false;
    // Only each model's pages with the keyboard alone (ZEL_SCREENS_KEYBOARD).
    bool m_keyboardOnly = false;
    // Of those, only the dialogs (ZEL_SCREENS_KEYBOARD=dialogs).
    bool m_dialogsOnly = false;
    // By language code: the translation files the key names are checked against.
    std::map<QString, std::unique_ptr<QTranslator>> m_languageFiles;
    std::vector<std::pair<QString, EmulatedModels::Emulator>> m_plugged;
    std::vector<EmulatedModels::Emulator> m_unplugged;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    FakeHid::FakeHidBackend hid;
    std::unique_ptr<Shooter> shooter;
    setZelInterfaceHook([&shooter, &hid, outDir](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                shooter = std::make_unique<Shooter>(window, outDir, hid);
                shooter->start();
                return;
            }
        }
        std::fprintf(stderr, "No window to shoot\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    shooter.reset();
    return exitCode;
}
