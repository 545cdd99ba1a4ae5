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
//           "Tooltip <screen>: <name>" and "Legend <screen>: <name>" of that key.
//
// ZEL_NOTICES_LANGUAGE: a language of the language page (its enum name) to
// switch to first. The program quits when done; a stage not reached ends it
// with exit code 1.

#include "DeviceKeys/DeviceKeys.h"
#include "FindItem.h"
#include "L01-base-types/VendorIds.h"
#include "WindowFlow.h"
#include "ZelMain.h"

#include "EmulatedModels.h"
#include "hid/FakeHidBackend.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

class NoticesFlow : public WindowFlow
{
public:
    NoticesFlow(QQuickWindow* window, QString outDir, FakeHid::FakeHidBackend& hid, const QString& scenario)
        : WindowFlow(window, std::move(outDir)), m_hid(hid)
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
        hoverStages("Actions", DeviceKeys::Key::Key_Space, QStringLiteral("v65_user_keys_"));
        stage("vernil step", [this] { return screenOf("SOCD").isValid(); }, [this] {
            QQmlProperty::write(mainContent(), QStringLiteral("currentScreen"), screenOf("SOCD"));
        });
        hoverStages("SOCD", DeviceKeys::Key::Key_D, QStringLiteral("v65_vernil_step_"));
    }

    // The key under the mouse, then its tooltip and its legend.
    void hoverStages(const char* screen, DeviceKeys::Key key, const QString& shot)
    {
        stage("keys", [this, key] { return keyItem(key) != nullptr; }, [this, key] { hover(keyItem(key)); });
        stage("tooltip", [this] { return itemVisible("keyNameTip"); }, [this, screen, key, shot] {
            report(QStringLiteral("Tooltip %1: %2").arg(QLatin1String(screen), itemText("keyNameTip")));
            QQuickItem* legend = findItem(keyItem(key), QStringLiteral("keyLegend"));
            report(QStringLiteral("Legend %1: %2").arg(QLatin1String(screen),
                                                       legend && legend->isVisible() ? keyItem(key)->property("keyName").toString()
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
        if (!view || !view->isVisible())
            return nullptr;
        QVariant keys;
        QMetaObject::invokeMethod(view, "keyItems", Q_RETURN_ARG(QVariant, keys));
        for (const QVariant& entry : keys.toList()) {
            auto* candidate = entry.value<QQuickItem*>();
            if (candidate && candidate->property("keyId").toInt() == int(key))
                return candidate;
        }
        return nullptr;
    }
    // A pointer move into the key's middle, as the window system reports one.
    void hover(QQuickItem* key) const
    {
        const QPointF inside = key->mapToScene(QPointF(key->width() / 2, key->height() / 2));
        for (const QPointF& at : {inside - QPointF(3, 3), inside}) {
            QMouseEvent move(QEvent::MouseMove, at, at, window()->mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QGuiApplication::sendEvent(window(), &move);
        }
    }

    void setLanguage(const QByteArray& language) const
    {
        auto* translator = window()->property("translator").value<QObject*>();
        const QMetaProperty property =
            translator->metaObject()->property(translator->metaObject()->indexOfProperty("language"));
        property.write(translator, property.enumerator().keyToValue(language.constData()));
    }

    FakeHid::FakeHidBackend& m_hid;
    QString m_suffix;
    const QString m_plainTitle = QStringLiteral("No Vorlan device detected");
};

} // namespace

int main(int argc, char* argv[])
{
    const QString outDir = qEnvironmentVariable("ZEL_SCREENSHOT_DIR", QStringLiteral("screenshots"));
    const QString scenario = qEnvironmentVariable("ZEL_NOTICES_SCENARIO", QStringLiteral("keys"));
    FakeHid::FakeHidBackend hid;
    EmulatedModels::Emulator keyboard;
    if (scenario != QLatin1String("audio")) {
        keyboard = EmulatedModels::find(QStringLiteral("V65"))->plug(hid, QStringLiteral("emulated-V65"));
        if (scenario == QLatin1String("denied")) {
            for (const Hid::DeviceInfo& info : hid.enumerate(VendorIds::kMaker))
                hid.node(info.path)->setOpenDenied(true);
        }
    }
    std::unique_ptr<NoticesFlow> flow;
    setZelInterfaceHook([&](QQmlApplicationEngine& engine) {
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                flow = std::make_unique<NoticesFlow>(window, outDir, hid, scenario);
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
