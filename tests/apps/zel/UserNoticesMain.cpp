// The real program driven to what it tells a user, printing what the window
// shows and writing pictures into ZEL_SCREENSHOT_DIR. ZEL_NOTICES_SCENARIO:
//
//   denied  a V65 whose hidraw nodes refuse the user (EACCES, no udev rules):
//           the no-device screen ("Title: ...", "Explanation: ...",
//           "Commands: ..."); then access is granted and the keyboard is
//           listed ("Listed: V65").
//   audio   the virtual device's Audio Sync without a sound server (point
//           PULSE_SERVER at nothing): "Notice: <title>|<description>".
//   keys    a V65 on User Keys and on Vernil Step, a key under the mouse:
//           "Tooltip <screen>: <full name>" and "Legend <screen>: <legend>" of
//           that key (the legend empty where none shows).
//   paint   the keyboard ZEL_NOTICES_MODEL (V65 or K75) on Lighting: Custom
//           chosen, red picked in the panel, Q clicked and a rectangle dragged
//           from Z to C; then another software profile and back. After each
//           step "<step> shown: <keys>" (the keys the view draws red),
//           "<step> device: <keys>" (the keys whose LEDs the keyboard's
//           custom-colour table holds red), each of Q, W, Z, X, C, and
//           "<step> colour: <colour>" (the panel's colour; none while hidden).
//   unselect  as paint, Q and W painted; then Q clicked with Ctrl held through
//           the X server (XTest): the same lines for "painted" and "unselected".
//   files   each file dialog that proposes a name, as it opens: "Export all
//           proposes: <the file it would save>", "Export one ...", "Export
//           colours ..." (a path below the home folder as "~/..."); the
//           colours' proposal is then saved as it stands: "Export colours
//           saved: <file>" once the file is there, or "Export colours failed"
//           once the picker says it failed.
//   setaside  what the window says of settings set aside at this start. Once
//           the window is there: "Set aside: <count>" and "Profiles: <titles,
//           comma-separated>". With ZEL_NOTICES_RENAME set, the first profile
//           is renamed to it before the program quits. Where anything was set
//           aside, its dialog: "Set aside title: <text>", "Set aside <n>: <what
//           entry n says, its lines joined by |>", "Layout: <finding>" for
//           what of it is cut or spilled; then Ok, and "Dismissed: <count>"
//           (what is left to tell).
//   savefail  the program's files may not grow (the file size limit of the
//           process set to 0, as a full disk refuses every write) while the
//           first profile is renamed to "Through a full disk": once the window
//           says the settings cannot be saved, "Cannot save: <title>|<text>";
//           then the limit is lifted, and once it says they are saved again,
//           "Saved again: <title>|<text>".
//   offthread  a K75 whose lighting is changed once (the brightness, a
//           step), which stores its settings in the first profile; that
//           profile copied into ZEL_NOTICES_COPIES more profiles (20 by
//           default), all written; then one more lighting change, written too: "Settings file:
//           <bytes>", and what the kernel counted as written to files by the
//           interface thread and by the whole program meanwhile, "Interface
//           thread wrote: <bytes>" and "Program wrote: <bytes>".
//   picture a picture that the decoder works on until its deadline (a
//           decoder that spins, the deadline shortened to 4 s), picked on the
//           V65's Screen page and then for a profile through the file dialog:
//           "<where> busy: <what shows>" while it works, "<where> refused:
//           <title>|<reason>" once it has answered.
//
// ZEL_NOTICES_LANGUAGE: a language of the language page (its enum name) to
// switch to first. The program quits when done; a stage not reached ends it
// with exit code 1.

#include "DeviceKeys/DeviceKeys.h"
#include "FindItem.h"
#include "LayoutCheck.h"
#include "L01-base-types/VendorIds.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfileInfo.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "ViewKeys.h"
#include "WindowFlow.h"
#include "ZelMain.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureIntake.h"
#include "pictures/CraftedPictures.h"

#include "EmulatedModels.h"
#include "Evision/EvisionTableDevice.h"
#include "desktop/XTestInput.h"
#include "hid/FakeHidBackend.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QJsonDocument>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class NoticesFlow : public WindowFlow
{
public:
    NoticesFlow(QQuickWindow* window, QString outDir, FakeHid::FakeHidBackend& hid, const QString& scenario,
                std::shared_ptr<Emu::EvisionTableDevice> keyboard)
        : WindowFlow(window, std::move(outDir)), m_hid(hid), m_keyboard(std::move(keyboard))
    {
        const QByteArray language = qgetenv("ZEL_NOTICES_LANGUAGE");
        m_suffix = language.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(language).toLower();
        stage("window", [] { return true; }, [this, language] {
            if (!language.isEmpty())
                setLanguage(language);
        });
        if (scenario == QLatin1String("denied"))
            deniedStages();
        else if (scenario == QLatin1String("audio"))
            audioStages();
        else if (scenario == QLatin1String("paint"))
            paintStages();
        else if (scenario == QLatin1String("unselect"))
            unselectStages();
        else if (scenario == QLatin1String("files"))
            fileStages();
        else if (scenario == QLatin1String("setaside"))
            setAsideStages();
        else if (scenario == QLatin1String("picture"))
            pictureStages();
        else if (scenario == QLatin1String("savefail"))
            saveFailStages();
        else if (scenario == QLatin1String("offthread"))
            offThreadStages();
        else
            keyStages();
        stage("done", [] { return true; }, [] { QCoreApplication::quit(); });
    }

private:
    void deniedStages()
    {
        stage("notice", [this] { return itemText("noDeviceTitle") != m_plainTitle && itemVisible("accessDeniedHelp"); },
              [this] {
                  report(QStringLiteral("Title: ") + itemText("noDeviceTitle"));
                  report(QStringLiteral("Explanation: ") + itemText("accessDeniedExplanation"));
                  report(QStringLiteral("Commands: ") + itemText("udevCommands").replace(QLatin1Char('\n'), QLatin1Char('|')));
                  const bool installed = !devices()->property("udevRulesFile").toString().isEmpty();
                  shoot(QStringLiteral("no_device_access_denied_") + (installed ? QStringLiteral("installed_") : QString())
                        + m_suffix);
                  // The rules installed and applied: every node opens.
                  for (const Hid::DeviceInfo& info : m_hid.enumerate(VendorIds::kMaker))
                      m_hid.node(info.path)->setOpenDenied(false);
              });
        stage("listed", [this] { return devices() && devices()->property("selectedDeviceRaw").value<QObject*>(); },
              [this] { report(QStringLiteral("Listed: ") + selectedModelName()); });
    }

    void audioStages()
    {
        stage("virtual device", [this] { return item("virtualDeviceButton"); },
              [this] { QMetaObject::invokeMethod(window(), "toggleVirtualDevice"); });
        stage("audio sync", [this] { return item("audioSyncSwitch"); },
              [this] { item("audioSyncSwitch")->setProperty("checked", true); });
        stage("notice", [this] { return itemVisible("musicPreviewProblem"); }, [this] {
            QQuickItem* notice = item("musicPreviewProblem");
            report(QStringLiteral("Notice: %1|%2").arg(notice->property("title").toString(),
                                                       notice->property("description").toString()));
            report(QStringLiteral("Lighting panel notice: %1").arg(itemVisible("audioSyncProblem")));
            shoot(QStringLiteral("audio_sync_no_sound_server_") + m_suffix);
        });
    }

    void keyStages()
    {
        stage("features", [this] { return screenOf("Actions").isValid(); }, [this] {
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screenOf("Actions"));
        });
        hoverStages("Actions", DeviceKeys::Key::Key_LeftShift, QStringLiteral("v65_user_keys_"));
        stage("vernil step", [this] { return screenOf("SOCD").isValid(); }, [this] {
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screenOf("SOCD"));
        });
        hoverStages("SOCD", DeviceKeys::Key::Key_Semicolon, QStringLiteral("v65_vernil_step_"));
    }

    // Custom lighting chosen and red picked in the panel's picker, as a user picks it.
    void brushStages()
    {
        stage("lighting", [this] { return screenOf("Lightings").isValid(); }, [this] {
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screenOf("Lightings"));
        });
        stage("custom", [this] { return itemVisible("effect_3"); },
              [this] { QMetaObject::invokeMethod(item("effect_3"), "clicked"); });
        stage("colour", [this] { return itemVisible("brushPicker") && keyItem(DeviceKeys::Key::Key_Q); }, [this] {
            QObject* picker = item("brushPicker");
            QMetaObject::invokeMethod(picker, "openDialog");
            auto* dialog = picker->property("colorDialog").value<QObject*>();
            dialog->setProperty("currentColor", QColor(Qt::red));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    void paintStages()
    {
        brushStages();
        stage("click", [this] { return !pickerOpen(); }, [this] {
            ViewKeys::click(window(), keyItem(DeviceKeys::Key::Key_Q));
        });
        stage("drag", [this] { return true; }, [this] {
            ViewKeys::drag(window(), keyItem(DeviceKeys::Key::Key_Z), keyItem(DeviceKeys::Key::Key_C));
        });
        paintedStage("painted", QStringLiteral("Q Z X C"));
        stage("other profile", [] { return true; }, [] {
            ProfilesController* profiles = ProfilesController::instance();
            profiles->createProfile(profiles->createProfileInfo(false).value<ProfileInfo>());
            profiles->setProperty("selectedProfile", profiles->rowCount() - 1);
        });
        paintedStage("other profile", QString());
        stage("back", [] { return true; },
              [] { ProfilesController::instance()->setProperty("selectedProfile", 0); });
        paintedStage("back", QStringLiteral("Q Z X C"));
    }

    // Q and W painted, then Q clicked with Ctrl held through the X server's
    // input (XTest), as a hand does under the window manager the test runs.
    void unselectStages()
    {
        brushStages();
        stage("click", [this] { return !pickerOpen(); },
              [this] { ViewKeys::click(window(), keyItem(DeviceKeys::Key::Key_Q)); });
        stage("click W", [] { return true; }, [this] { ViewKeys::click(window(), keyItem(DeviceKeys::Key::Key_W)); });
        paintedStage("painted", QStringLiteral("Q W"));
        stage("ctrl click", [] { return true; }, [this] {
            XTestInput input;
            if (const QString error = input.open(); !error.isEmpty()) {
                report(QStringLiteral("No synthesised input: ") + error);
                QCoreApplication::exit(1);
                return;
            }
            QQuickItem* key = keyItem(DeviceKeys::Key::Key_Q);
            const qreal ratio = window()->effectiveDevicePixelRatio();
            const QPointF centre = window()->position() + key->mapToScene(QPointF(key->width() / 2, key->height() / 2));
            const QPoint onScreen = (centre * ratio).toPoint();
            constexpr quint32 kLeftCtrl = 37;
            input.moveTo(onScreen + QPoint(3, 0));
            input.moveTo(onScreen);
            input.key(kLeftCtrl, true);
            input.button(1, true);
            input.button(1, false);
            input.key(kLeftCtrl, false);
        });
        paintedStage("unselected", QStringLiteral("W"));
    }

    // Each file dialog that proposes a name, as it shows: the export of all
    // profiles, of one profile (its title holds characters a file name or a
    // URL cannot take as they are) and of the favourite colours.
    void fileStages()
    {
        stage("title", [] { return ProfilesController::instance()->rowCount() > 0; }, [] {
            ProfilesController* profiles = ProfilesController::instance();
            profiles->setData(profiles->index(0), QStringLiteral("Night #1: Raid"), ProfilesController::TitleRole);
        });
        stage("export all", [this] { return item("profilesExport"); },
              [this] { QMetaObject::invokeMethod(item("profilesExport"), "clicked"); });
        proposedNameStage("Export all");
        stage("export one", [this] { return !fileDialog() && item("profileButton0"); },
              [this] { QMetaObject::invokeMethod(item("profileButton0"), "exportTriggered"); });
        proposedNameStage("Export one");
        brushStages();
        stage("picker", [this] { return !fileDialog() && !pickerOpen(); },
              [this] { QMetaObject::invokeMethod(item("brushPicker"), "openDialog"); });
        stage("export colours", [this] { return pickerOpen(); }, [this] {
            auto* dialog = item("brushPicker")->property("colorDialog").value<QObject*>();
            auto* content = dialog->property("contentItem").value<QQuickItem*>();
            QQuickItem* button = content ? findItem(content, QStringLiteral("favoritesExport")) : nullptr;
            if (!button) {
                report(QStringLiteral("No export button in the colour picker"));
                QCoreApplication::exit(1);
                return;
            }
            QMetaObject::invokeMethod(button, "clicked");
        });
        proposedNameStage("Export colours", true);
        stage("colours saved", [this] { return savedColours().exists() || coloursFailed(); }, [this] {
            if (coloursFailed())
                report(QStringLiteral("Export colours failed"));
            else
                report(QStringLiteral("Export colours saved: ") + homeRelative(savedColours().filePath()));
        });
    }

    void setAsideStages()
    {
        stage("profiles", [] { return ProfilesController::instance()->rowCount() > 0; }, [this] {
            const QVariantList keptAside = recovery()->property("keptAside").toList();
            report(QStringLiteral("Set aside: %1").arg(keptAside.size()));
            ProfilesController* profiles = ProfilesController::instance();
            QStringList titles;
            for (int row = 0; row < profiles->rowCount(); ++row)
                titles << profiles->index(row).data(ProfilesController::TitleRole).toString();
            report(QStringLiteral("Profiles: ") + titles.join(QLatin1Char(',')));
            const QString rename = qEnvironmentVariable("ZEL_NOTICES_RENAME");
            if (!rename.isEmpty())
                profiles->setData(profiles->index(0), rename, ProfilesController::TitleRole);
            if (keptAside.isEmpty() && itemVisible("setAsideDialog")) {
                report(QStringLiteral("A set-aside dialog with nothing set aside"));
                QCoreApplication::exit(1);
            }
        });
        stage("set aside", [] { return true; }, [this] {
            if (recovery()->property("keptAside").toList().isEmpty())
                return;
            if (!visible("setAsideDialog")) {
                report(QStringLiteral("Nothing shows what was set aside"));
                QCoreApplication::exit(1);
                return;
            }
            report(QStringLiteral("Set aside title: ") + text("setAsideDialog", "setAsideTitle"));
            auto* content = QQmlProperty::read(dialog("setAsideDialog"), QStringLiteral("contentItem")).value<QQuickItem*>();
            for (int n = 0;; ++n) {
                QQuickItem* entry = findItem(content, QStringLiteral("setAsideEntry%1").arg(n));
                if (!entry)
                    break;
                report(QStringLiteral("Set aside %1: %2")
                           .arg(n)
                           .arg(entry->property("allText").toString().replace(QLatin1Char('\n'), QLatin1Char('|'))));
            }
            for (const QString& finding : LayoutCheck::findings(window()->contentItem()))
                report(QStringLiteral("Layout: ") + finding);
            shoot(QStringLiteral("settings_set_aside_%1_%2").arg(qEnvironmentVariable("ZEL_NOTICES_CASE"), m_suffix));
            click("setAsideDialog", "setAsideOk");
        });
        stage("dismissed", [this] { return !visible("setAsideDialog"); }, [this] {
            report(QStringLiteral("Dismissed: %1").arg(recovery()->property("keptAside").toList().size()));
        });
    }

    QObject* recovery() const { return window()->property("settingsRecovery").value<QObject*>(); }

    // The limit on the size of any file the program writes, as setrlimit sets
    // it for the whole process; writes past it fail with EFBIG (the signal
    // that would end the program is ignored).
    static void limitFileSize(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    bool bannerShows(const char* state) const
    {
        QObject* banner = object("settingsSaveBanner");
        return banner && banner->property("visible").toBool() && banner->property(state).toBool();
    }
    void reportBanner(const QString& what) const
    {
        QObject* banner = object("settingsSaveBanner");
        report(QStringLiteral("%1: %2|%3").arg(what, banner->property("title").toString(),
                                               banner->property("description").toString()));
    }

    void saveFailStages()
    {
        // The first start's file is written.
        stage("profiles", [] { return ProfilesController::instance()->rowCount() > 0 && QFileInfo::exists(settingsFile()); },
              [] {
                  limitFileSize(0);
                  ProfilesController* profiles = ProfilesController::instance();
                  profiles->setData(profiles->index(0), QStringLiteral("Through a full disk"),
                                    ProfilesController::TitleRole);
              });
        stage("cannot save", [this] { return bannerShows("failing"); }, [this] {
            reportBanner(QStringLiteral("Cannot save"));
            // Lifted first, so that the picture can be written: the next try comes seconds later.
            limitFileSize(RLIM_INFINITY);
            shoot(QStringLiteral("settings_cannot_be_saved_") + m_suffix);
        });
        stage("saved again", [this] { return bannerShows("savedAgain"); }, [this] {
            reportBanner(QStringLiteral("Saved again"));
            shoot(QStringLiteral("settings_saved_again_") + m_suffix);
        });
    }

    // Bytes the kernel counted as written to files (write_bytes) by one
    // thread of this process, or by all of its threads.
    static qint64 bytesWritten(const QString& ioFile)
    {
        QFile file(ioFile);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("write_bytes: "))
                return line.mid(13).toLongLong();
        }
        return -1;
    }
    static qint64 interfaceThreadWrote() { return bytesWritten(QStringLiteral("/proc/self/task/%1/io").arg(::getpid())); }
    static qint64 programWrote() { return bytesWritten(QStringLiteral("/proc/self/io")); }
    static QString settingsFile() { return Settings::instance()->settingsFilePath(); }
    static ino_t inodeOf(const QString& path)
    {
        struct stat st{};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    static std::shared_ptr<ILightings> lightings()
    {
        const DevicesList* list = DevicesList::instance();
        const QList<DeviceControllerPtr> all = list ? list->devices() : QList<DeviceControllerPtr>();
        return all.isEmpty() ? nullptr : all.first()->getFeature<ILightings>(true);
    }

    // The file holds the last copy and has stayed as it is for 2 s.
    bool copiesStored()
    {
        const ino_t inode = inodeOf(settingsFile());
        if (inode != m_inode) {
            m_inode = inode;
            m_inodeSince.start();
            QFile file(settingsFile());
            m_copiesInFile = file.open(QIODevice::ReadOnly) && file.readAll().contains(m_lastCopy);
            return false;
        }
        return m_copiesInFile && m_inodeSince.elapsed() >= 2000;
    }

    static void stepBrightness()
    {
        const std::shared_ptr<ILightings> lighting = lightings();
        const int brightness = lighting->getBrightness();
        lighting->setBrightness(brightness >= lighting->getMaxBrightness() ? brightness - 1 : brightness + 1);
    }

    void offThreadStages()
    {
        // A first change stores the keyboard's lighting in the profile (some
        // 390 kilobytes of the file).
        stage("lighting", [] { return lightings() && lightings()->available(); }, [] { stepBrightness(); });
        stage("keyboard settings", [] {
            const ProfilesController* profiles = ProfilesController::instance();
            return QJsonDocument(profiles->state().profilesList.first().settings).toJson(QJsonDocument::Compact).size()
                > 20000;
        }, [this] {
            ProfilesController* profiles = ProfilesController::instance();
            bool ok = false;
            int copies = qEnvironmentVariableIntValue("ZEL_NOTICES_COPIES", &ok);
            if (!ok)
                copies = 20;
            // Copies without switching to each: the keyboard is not written for them.
            profiles->setSwitchingEnabled(false);
            for (int i = 0; i < copies; ++i) {
                ProfileInfo info = profiles->createProfileInfo(false).value<ProfileInfo>();
                info.title = QStringLiteral("Copy %1").arg(i + 1);
                profiles->duplicateProfile(0, info);
            }
            profiles->setSwitchingEnabled(true);
            m_lastCopy = QStringLiteral("\"Copy %1\"").arg(copies).toUtf8();
        });
        // The copies are in the file, and it is not written any more.
        stage("stored", [this] { return copiesStored(); }, [this] {
            m_interfaceWrote = interfaceThreadWrote();
            m_programWrote = programWrote();
            m_inode = inodeOf(settingsFile());
            stepBrightness();
        });
        stage("written", [this] { return inodeOf(settingsFile()) != m_inode; },
              [this] {
                  report(QStringLiteral("Settings file: %1").arg(QFileInfo(settingsFile()).size()));
                  report(QStringLiteral("Interface thread wrote: %1").arg(interfaceThreadWrote() - m_interfaceWrote));
                  report(QStringLiteral("Program wrote: %1").arg(programWrote() - m_programWrote));
              });
    }

    // The decoder spins on the picture until the deadline: the panel, then
    // the profiles menu, show that they are at work, then why it failed.
    void pictureStages()
    {
        IsolatedDecoder::setProgram(QStringLiteral(ZEL_HOSTILE_PICTURE_DECODER_PATH));
        IsolatedDecoder::Options options;
        options.deadline = std::chrono::seconds(4);
        PictureIntake::setDecoderOptions(options);
        QByteArray png = Crafted::picture(QSize(64, 64), "png");
        // After the signature (8) and the header chunk (25).
        png.insert(33, Crafted::pngChunk("tEXt", QByteArray("Comment\0", 8) + "ZELATTACK spin\n"));
        const QString path = outDir() + QStringLiteral("/spinning.png");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
            report(QStringLiteral("Cannot write ") + path);
        file.close();
        const QUrl url = QUrl::fromLocalFile(path);
        stage("screen page", [this] { return screenOf("DeviceDisplay").isValid(); }, [this] {
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screenOf("DeviceDisplay"));
        });
        stage("pick", [this] { return itemVisible("addImageButton"); },
              [this, url] { QMetaObject::invokeMethod(item("deviceDisplayPanel"), "acceptFile", Q_ARG(QVariant, url)); });
        stage("busy", [this] { return itemVisible("pictureCheckBusy"); }, [this] {
            QQuickItem* indicator = item("pictureCheckIndicator");
            report(QStringLiteral("Screen busy: %1, indicator %2")
                       .arg(textUnder(item("pictureCheckBusy")),
                            indicator && indicator->isVisible() && indicator->property("running").toBool()
                                ? QStringLiteral("running") : QStringLiteral("still")));
            shoot(QStringLiteral("picture_screen_busy_") + m_suffix);
        });
        stage("refused", [this] { return itemVisible("pictureRefusal"); }, [this] {
            QObject* refusal = object("pictureRefusal");
            report(QStringLiteral("Screen refused: %1|%2").arg(refusal->property("title").toString(),
                                                               refusal->property("description").toString()));
            report(QStringLiteral("Screen busy after: %1").arg(QVariant(itemVisible("pictureCheckBusy")).toString()));
            shoot(QStringLiteral("picture_screen_refused_") + m_suffix);
        });
        stage("profile picture", [this] { return item("profileButton0"); },
              [this] { QMetaObject::invokeMethod(item("profileButton0"), "imageRequested"); });
        stage("profile file", [] { return fileDialog(); }, [path] {
            QFileDialog* dialog = fileDialog();
            // Typed into its name field, as a user may: the dialog's folder
            // view fills itself later.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        stage("profile busy", [this] { QObject* busy = object("profileImageBusy");
                                       return busy && busy->property("shown").toBool(); },
              [this] {
                  // What it waits for, written under the indicator as the Screen page writes it.
                  QObject* busy = object("profileImageBusy");
                  auto* content = busy ? busy->property("contentItem").value<QQuickItem*>() : nullptr;
                  report(QStringLiteral("Profile busy: %1, %2")
                             .arg(itemVisible("profileImageBusy") ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                  content ? textUnder(content) : QString()));
                  shoot(QStringLiteral("picture_profile_busy_") + m_suffix);
              });
        stage("profile refused", [this] { QObject* refusal = object("profileImageRefusal");
                                          return refusal && refusal->property("opened").toBool(); },
              [this] {
                  QObject* refusal = object("profileImageRefusal");
                  report(QStringLiteral("Profile refused: %1|%2").arg(refusal->property("headerText").toString(),
                                                                      refusal->property("bodyText").toString()));
                  report(QStringLiteral("Profile busy after: %1").arg(QVariant(itemVisible("profileImageBusy")).toString()));
                  shoot(QStringLiteral("picture_profile_refused_") + m_suffix);
              });
    }

    // The texts an item shows, its own and its children's, in order.
    static QString textUnder(QQuickItem* parent)
    {
        if (!parent)
            return {};
        QStringList texts;
        if (parent->isVisible() && !parent->property("text").toString().isEmpty())
            texts << parent->property("text").toString();
        for (QQuickItem* child : parent->childItems()) {
            if (const QString text = textUnder(child); !text.isEmpty())
                texts << text;
        }
        return texts.join(QLatin1Char(' '));
    }

    // Once a file dialog shows: "<what> proposes: <the file it would save>",
    // as its name field names it in the folder it shows; then it is cancelled,
    // or saved as proposed.
    void proposedNameStage(const char* what, bool save = false)
    {
        stage(what, [this] { return fileDialog(); }, [this, what, save] {
            QFileDialog* dialog = fileDialog();
            const QStringList files = dialog->selectedFiles();
            report(QStringLiteral("%1 proposes: %2")
                       .arg(QLatin1String(what), files.isEmpty() ? QString() : homeRelative(files.first())));
            // Save as a click on it: the dialog's own accept (a protected slot) checks the name first.
            if (save)
                QMetaObject::invokeMethod(dialog, "accept");
            else
                dialog->reject();
        });
    }

    static QString homeRelative(const QString& path)
    {
        const QString home = QDir::homePath();
        return path.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + path.mid(home.size()) : path;
    }
    // Where the colours' proposal saves them: the home folder, as the test gives it none other.
    static QFileInfo savedColours()
    {
        return QFileInfo(QDir::home().filePath(QStringLiteral("Vorlan Favorite Colors.vorlancolors")));
    }
    bool coloursFailed() const
    {
        auto* dialog = item("brushPicker")->property("colorDialog").value<QObject*>();
        auto* failure = dialog ? dialog->findChild<QObject*>(QStringLiteral("favoritesTransferFailure")) : nullptr;
        return failure && failure->property("visible").toBool();
    }

    // Qt's own file dialog, where the desktop offers none, while it shows.
    static QFileDialog* fileDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Once the view and the keyboard both show the expected keys red (or a
    // step's time is up), what each shows.
    void paintedStage(const char* step, const QString& expected)
    {
        const QString name = QString::fromLatin1(step);
        stage(step, [this, expected] { return paintedShown() == expected && paintedOnDevice() == expected; },
              [this, name] {
                  report(name + QStringLiteral(" shown: ") + paintedShown());
                  report(name + QStringLiteral(" device: ") + paintedOnDevice());
                  const char* picker = itemVisible("brushPicker") ? "brushPicker" : "colorPicker";
                  report(name + QStringLiteral(" colour: ")
                         + (itemVisible(picker) ? object(picker)->property("currentColor").value<QColor>().name()
                                                : QStringLiteral("none")));
                  shoot(QStringLiteral("custom_lighting_%1_%2").arg(QString(name).replace(QLatin1Char(' '), QLatin1Char('_')),
                                                                   m_suffix));
              });
    }

    // Of the keys Q, W, Z, X, C: those the view draws red, in that order.
    QString paintedShown() const
    {
        QStringList red;
        for (const auto& [key, name] : paintKeys()) {
            QQuickItem* found = keyItem(key);
            if (found && found->property("isLighting").toBool()
                && found->property("lightingColor").value<QColor>() == QColor(Qt::red))
                red << name;
        }
        return red.join(QLatin1Char(' '));
    }

    // Of the same keys: those whose LED the keyboard's custom-colour table of
    // the active hardware profile holds red (through its index table, where it
    // has one).
    QString paintedOnDevice() const
    {
        auto* controller = qobject_cast<DeviceController*>(devices()->property("selectedDeviceRaw").value<QObject*>());
        const auto profiles = controller ? std::dynamic_pointer_cast<IHwProfiles>(controller->findFeature(
                                  QStringLiteral("IHwProfiles")))
                                         : nullptr;
        if (!profiles || !m_keyboard)
            return QStringLiteral("(no device)");
        const QByteArray colours = m_keyboard->customColors(profiles->currentIndex(),
                                                            int(profiles->customLightingsOffset()));
        const QByteArray ledSlots = m_keyboard->tableBlock(0x9B, 0, 126);
        QStringList red;
        for (const auto& [key, name] : paintKeys()) {
            QQuickItem* found = keyItem(key);
            if (!found)
                continue;
            const int index = found->property("keyIndex").toInt();
            const int slot = m_keyboard->table(0x9B).isEmpty() ? index : quint8(ledSlots.at(index));
            if (slot < 126 && colours.mid(3 * slot, 3) == QByteArray("\xff\x00\x00", 3))
                red << name;
        }
        return red.join(QLatin1Char(' '));
    }

    static std::vector<std::pair<DeviceKeys::Key, QString>> paintKeys()
    {
        using DeviceKeys::Key;
        return {{Key::Key_Q, QStringLiteral("Q")}, {Key::Key_W, QStringLiteral("W")},
                {Key::Key_Z, QStringLiteral("Z")}, {Key::Key_X, QStringLiteral("X")},
                {Key::Key_C, QStringLiteral("C")}};
    }

    bool pickerOpen() const
    {
        QObject* picker = item("brushPicker");
        auto* dialog = picker ? picker->property("colorDialog").value<QObject*>() : nullptr;
        return dialog && dialog->property("visible").toBool();
    }

    // The key under the mouse, then its tooltip and its legend.
    void hoverStages(const char* screen, DeviceKeys::Key key, const QString& shot)
    {
        stage("keys", [this, key] { return keyItem(key) != nullptr; }, [this, key] { ViewKeys::hover(window(), keyItem(key)); });
        stage("tooltip", [this] { return itemVisible("keyNameTip"); }, [this, screen, key, shot] {
            report(QStringLiteral("Tooltip %1: %2").arg(QLatin1String(screen), itemText("keyNameTip")));
            QQuickItem* legend = findItem(keyItem(key), QStringLiteral("keyLegend"));
            report(QStringLiteral("Legend %1: %2").arg(QLatin1String(screen),
                                                       legend && legend->isVisible() ? keyItem(key)->property("legendText").toString()
                                                                                     : QString()));
            shoot(shot + m_suffix);
        });
    }

    QQuickItem* item(const char* name) const { return findItem(window()->contentItem(), QString::fromLatin1(name)); }
    // An item, or a popup: its object is a child of the item that declares it.
    QObject* object(const char* name) const
    {
        if (QQuickItem* found = item(name))
            return found;
        return popupUnder(window()->contentItem(), QString::fromLatin1(name));
    }
    static QObject* popupUnder(QQuickItem* parent, const QString& name)
    {
        if (QObject* found = parent->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return found;
        for (QQuickItem* child : parent->childItems()) {
            if (QObject* found = popupUnder(child, name))
                return found;
        }
        return nullptr;
    }
    bool itemVisible(const char* name) const
    {
        QObject* found = object(name);
        return found && found->property("visible").toBool();
    }
    QString itemText(const char* name) const
    {
        QObject* found = object(name);
        return found ? found->property("text").toString() : QString();
    }

    QObject* devices() const { return window()->property("devicesListModel").value<QObject*>(); }
    QString selectedModelName() const
    {
        auto* model = qobject_cast<QAbstractItemModel*>(devices());
        return model && model->rowCount() > 0 ? model->index(0, 0).data(Qt::DisplayRole).toString() : QString();
    }
    QObject* mainContent() const { return window()->property("mainContent").value<QObject*>(); }
    // The screen whose panel has this name, once the selected device offers it.
    QVariant screenOf(const char* panelName) const
    {
        QObject* content = mainContent();
        if (!content)
            return {};
        for (const QVariant& screen : content->property("availableScreens").toList()) {
            QVariant panel;
            QMetaObject::invokeMethod(content, "screenName", Q_RETURN_ARG(QVariant, panel), Q_ARG(QVariant, screen));
            if (panel.toString() == QLatin1String(panelName))
                return screen;
        }
        return {};
    }
    QQuickItem* keyItem(DeviceKeys::Key key) const
    {
        QQuickItem* view = item("keyboardView");
        return view && view->isVisible() ? ViewKeys::find(view, key) : nullptr;
    }

    void setLanguage(const QByteArray& language) const
    {
        auto* translator = window()->property("translator").value<QObject*>();
        const QMetaProperty property =
            translator->metaObject()->property(translator->metaObject()->indexOfProperty("language"));
        property.write(translator, property.enumerator().keyToValue(language.constData()));
    }

    FakeHid::FakeHidBackend& m_hid;
    std::shared_ptr<Emu::EvisionTableDevice> m_keyboard;
    qint64 m_interfaceWrote = 0;
    qint64 m_programWrote = 0;
    ino_t m_inode = 0;
    QElapsedTimer m_inodeSince;
    QByteArray m_lastCopy;
    bool m_copiesInFile = false;
    QString m_suffix;
    const QString m_plainTitle = QStringLiteral("No Vorlan device detected");
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    const QString scenario = qEnvironmentVariable("ZEL_NOTICES_SCENARIO", QStringLiteral("keys"));
    const QString model = qEnvironmentVariable("ZEL_NOTICES_MODEL", QStringLiteral("V65"));
    FakeHid::FakeHidBackend hid;
    EmulatedModels::Emulator keyboard;
    if (scenario != QLatin1String("audio")) {
        const EmulatedModels::Model* found = EmulatedModels::find(model);
        if (!found || (model != QLatin1String("V65") && model != QLatin1String("K75"))) {
            std::fprintf(stderr, "Not a keyboard of the chip vendor's tables: %s\n", qPrintable(model));
            return 1;
        }
        keyboard = found->plug(hid, QStringLiteral("emulated-") + model);
        if (scenario == QLatin1String("denied")) {
            for (const Hid::DeviceInfo& info : hid.enumerate(VendorIds::kMaker))
                hid.node(info.path)->setOpenDenied(true);
        }
    }
    std::unique_ptr<NoticesFlow> flow;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                // The V65 and the K75 are chip-vendor table devices.
                flow = std::make_unique<NoticesFlow>(window, outDir, hid, scenario,
                                                     std::static_pointer_cast<Emu::EvisionTableDevice>(keyboard));
                flow->start();
                return;
            }
        }
        std::fprintf(stderr, "No window\n");
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    const int exitCode = zelMain(argc, argv);
    flow.reset();
    // The program's transports are gone; the emulator can go.
    keyboard.reset();
    return exitCode;
}
