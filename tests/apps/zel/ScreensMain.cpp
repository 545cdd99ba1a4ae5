// The real program, driven through its window states for screenshots: the
// no-device screen, the virtual device, every settings page, in the light and
// the dark theme. Writes <state>_<theme>.png into ZEL_SCREENSHOT_DIR and quits
// when done. The virtual device's states come where the window offers the
// virtual device (ZEL_USE_VIRTUAL_DEVICES).
//
// With ZEL_SCREENS_RENAME_AND_CLOSE set to a title it shoots nothing: it gives
// the first profile that title and presses the window's close button, as a
// user on a desktop without a tray would; where a tray keeps the program
// running, it then says whether the window is still shown and quits.

#include "FindItem.h"
#include "ZelMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMetaObject>
#include <QMetaProperty>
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

// Long enough for pictures, effects and deferred layouts to settle.
constexpr int kSettleMs = 900;

struct Step
{
    QString shot; // empty: act only
    std::function<void()> action;
};

class Shooter : public QObject
{
public:
    Shooter(QQuickWindow* window, QString outDir)
        : m_window(window)
        , m_outDir(std::move(outDir))
    {
        const QString closingTitle = qEnvironmentVariable("ZEL_SCREENS_RENAME_AND_CLOSE");
        if (!closingTitle.isEmpty()) {
            add({}, [this, closingTitle] {
                QQmlProperty::write(firstProfile(), QStringLiteral("profileTitle"), closingTitle);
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
        auto* virtualButton = m_window->findChild<QObject*>(QStringLiteral("virtualDeviceButton"));
        const bool virtualDevice = virtualButton && virtualButton->property("visible").toBool();
        // The interface in another language and back, as a user switches it.
        add({}, [this] { setLanguage("German"); });
        add({}, [this] { setLanguage("English"); });
        for (const char* theme : {"light", "dark"}) {
            const QString name = QString::fromLatin1(theme);
            add({}, [this, name] { setTheme(name); });
            add(QStringLiteral("no_device_") + name, [] {});
            if (virtualDevice) {
                add({}, [this] { QMetaObject::invokeMethod(m_window, "toggleVirtualDevice"); });
                add(QStringLiteral("virtual_device_") + name, [] {});
            }
            const std::vector<std::pair<int, const char*>> pages{
                {0, "language"}, {1, "theme"}, {3, "shortcuts"}, {4, "sw_version"}, {6, "about"}};
            for (const auto& [index, page] : pages) {
                const int pageIndex = index;
                add(QStringLiteral("settings_%1_%2").arg(QString::fromLatin1(page), name), [this, pageIndex] {
                    QQmlProperty::write(settingsDialog(), QStringLiteral("currentIndex"), pageIndex);
                    QMetaObject::invokeMethod(settingsDialog(), "open");
                });
            }
            add({}, [this] { QMetaObject::invokeMethod(settingsDialog(), "close"); });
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
                    QMetaObject::invokeMethod(m_window, "toggleVirtualDevice");
                });
            }
        }
    }

    void start() { QTimer::singleShot(kSettleMs * 2, this, [this] { next(); }); }

private:
    void add(const QString& shot, std::function<void()> action) { m_steps.push_back({shot, std::move(action)}); }

    // Every state is reported; its picture is written where the platform can
    // grab the window (not on the offscreen platform).
    void shoot(const QString& state)
    {
        std::printf("State %s\n", qPrintable(state));
        std::fflush(stdout);
        const QString path = m_outDir + QLatin1Char('/') + state + QStringLiteral(".png");
        const QImage image = m_window->grabWindow();
        if (image.isNull() || !image.save(path))
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        else
            std::printf("%s\n", qPrintable(path));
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

    void setTheme(const QString& name)
    {
        auto* settings = m_window->property("settingsAccessor").value<QObject*>();
        QQmlProperty::write(settings, QStringLiteral("currentTheme"), name);
    }

    void next()
    {
        if (m_index >= m_steps.size()) {
            QCoreApplication::quit();
            return;
        }
        const Step& step = m_steps[m_index];
        step.action();
        QTimer::singleShot(kSettleMs, this, [this] {
            const Step& done = m_steps[m_index++];
            if (!done.shot.isEmpty())
                shoot(done.shot);
            next();
        });
    }

    QQuickWindow* m_window;
    QString m_outDir;
    std::vector<Step> m_steps;
    size_t m_index = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    std::unique_ptr<Shooter> shooter;
    setZelInterfaceHook([&shooter, outDir](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                shooter = std::make_unique<Shooter>(window, outDir);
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
