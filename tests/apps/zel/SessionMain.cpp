// The program over one emulated keyboard, for the desktop-session tests: it
// says what the window shows and, on the commands of its standard input, opens
// the three places that tell what reaches which programs.
//
// ZEL_SESSION_LINKED_PROGRAM names a program linked to a second profile,
// "Linked", made at start while profile switching is still off. Lines printed:
//   "Platform: <Qt platform>"        at once;
//   "Window shown"                   once the window is on the screen;
//   "Profile switching: <0|1>"       at every change;
//   "Selected profile: <title>"      at every change;
//   "<page> shown, notice visible: <0|1>"  about a second after each command.
// Commands, one per line: "profiles" (the linked profile's edit dialog),
// "shortcuts" (the settings page of the profile shortcuts), "text" (a user key
// with a text action). With ZEL_SESSION_GRAB_DIR each page is also grabbed from
// the window into "<page>.png" there.

#include "FindItem.h"
#include "StdinCommands.h"
#include "ZelMain.h"

#include "EmulatedModels.h"
#include "Profiles/ProfileInfo.h"
#include "Profiles/ProfilesController.h"
#include "hid/FakeHidBackend.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSettleMs = 1000;
// How often, and how long apart, the text page is tried before it is reported as it is.
constexpr int kTextAttempts = 50;
constexpr int kTextAttemptMs = 200;

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

class SessionPages : public QObject
{
public:
    explicit SessionPages(QQuickWindow* window) : m_window(window)
    {
        report(QStringLiteral("Platform: ") + QGuiApplication::platformName());
        linkProgram(qEnvironmentVariable("ZEL_SESSION_LINKED_PROGRAM"));
        ProfilesController* profiles = ProfilesController::instance();
        connect(profiles, &ProfilesController::switchingEnabledChanged, this, [profiles] {
            report(QStringLiteral("Profile switching: %1").arg(int(profiles->switchingEnabled())));
        });
        connect(profiles, &ProfilesController::selectedProfileChanged, this, [profiles](int row) {
            report(QStringLiteral("Selected profile: ")
                   + profiles->index(row).data(ProfilesController::TitleRole).toString());
        });
        auto* shown = new QTimer(this);
        connect(shown, &QTimer::timeout, this, [this, shown] {
            if (!m_window->isExposed())
                return;
            shown->stop();
            report(QStringLiteral("Window shown"));
        });
        shown->start(50);

        readCommands(this, [this](const QByteArray& line) { open(QString::fromUtf8(line)); });
    }

private:
    static void linkProgram(const QString& path)
    {
        if (path.isEmpty())
            return;
        ProfilesController* profiles = ProfilesController::instance();
        ProfileInfo info = profiles->createProfileInfo(false).value<ProfileInfo>();
        info.title = QStringLiteral("Linked");
        profiles->createProfile(info);
        // Set through the model, as the dialog does: the link takes part in matching at once.
        const int row = profiles->rowCount() - 1;
        profiles->setData(profiles->index(row), QStringList{path}, ProfilesController::AppListRole);
    }

    void open(const QString& page)
    {
        QString notice;
        if (page == QLatin1String("profiles")) {
            QQuickItem* menu = findItem(m_window->contentItem(), QStringLiteral("profilesMenu"));
            if (menu) {
                QMetaObject::invokeMethod(menu, "openDialog", Q_ARG(QVariant, 1),
                                          Q_ARG(QVariant, ProfilesController::instance()->rowCount() - 1));
            }
            notice = QStringLiteral("profileDialogWaylandNotice");
        } else if (page == QLatin1String("shortcuts")) {
            closeProfileDialog();
            QMetaObject::invokeMethod(m_window, "openSettings", Q_ARG(QVariant, 3));
            notice = QStringLiteral("shortcutsWaylandNotice");
        } else if (page == QLatin1String("text")) {
            if (auto* settings = m_window->property("settingsDialog").value<QObject*>())
                QMetaObject::invokeMethod(settings, "close");
            notice = QStringLiteral("textWaylandNotice");
            // The keyboard's User Keys screen comes once its features are up,
            // which on a loaded machine may be after the window showed.
            if (!openTextAction() && m_textAttempts++ < kTextAttempts) {
                QTimer::singleShot(kTextAttemptMs, this, [this, page] { open(page); });
                return;
            }
        } else {
            report(QStringLiteral("No page ") + page);
            return;
        }
        QTimer::singleShot(kSettleMs, this, [this, page, notice] {
            QQuickItem* item = findShownItem(m_window->contentItem(), notice);
            const QString grabDir = qEnvironmentVariable("ZEL_SESSION_GRAB_DIR");
            if (!grabDir.isEmpty()) {
                QDir().mkpath(grabDir);
                m_window->grabWindow().save(QDir(grabDir).filePath(page + QStringLiteral(".png")));
            }
            report(QStringLiteral("%1 shown, notice visible: %2").arg(page).arg(int(item && item->isVisible())));
        });
    }

    void closeProfileDialog()
    {
        QQuickItem* menu = findItem(m_window->contentItem(), QStringLiteral("profilesMenu"));
        if (auto* dialog = menu ? menu->property("dialog").value<QObject*>() : nullptr)
            QMetaObject::invokeMethod(dialog, "close");
    }

    // The User Keys screen with a new user key on the Text page; false when
    // the screen or its editor is not there yet.
    bool openTextAction()
    {
        QObject* content = m_window->property("mainContent").value<QObject*>();
        if (!content)
            return false;
        for (const QVariant& screen : content->property("availableScreens").toList()) {
            QVariant name;
            QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, name), Q_ARG(QVariant, screen));
            if (name.toString() == QLatin1String("Actions"))
                QQmlProperty::write(content, QStringLiteral("currentScreen"), screen);
        }
        auto* controlPanel = content->property("controlPanel").value<QObject*>();
        QObject* panel = controlPanel ? controlPanel->property("actionsPanel").value<QObject*>() : nullptr;
        auto* editor = panel ? panel->findChild<QObject*>(QStringLiteral("actionsEditor")) : nullptr;
        if (!editor)
            return false;
        QMetaObject::invokeMethod(panel, "createAction");
        QQmlProperty::write(panel, QStringLiteral("boundKey"), 21); // Key_T
        QMetaObject::invokeMethod(editor, "typeRequested", Q_ARG(int, 2)); // Text
        return true;
    }

    QQuickWindow* m_window;
    int m_textAttempts = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    FakeHid::FakeHidBackend hid;
    const EmulatedModels::Model* keyboard = EmulatedModels::find(QStringLiteral("K75"));
    EmulatedModels::Emulator device = keyboard->plug(hid, QStringLiteral("emulated-0"));
    std::unique_ptr<SessionPages> pages;
    setZelInterfaceHook([&pages](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                pages = std::make_unique<SessionPages>(window);
                return;
            }
        }
    });
    const int exitCode = zelMain(argc, argv);
    pages.reset();
    // The program's transports are gone; the emulator can go.
    device.reset();
    return exitCode;
}
