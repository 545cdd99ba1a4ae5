#include "ZelMain.h"

#include "AppLog.h"
#include "QmlResources.h"

#include "DeviceKeys/Tools.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "KeyStyles/KeyStyleTypes.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"
#include "L06-device-features/Registration/ProfileSettingsSchemas.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "L09-devices-list-model/FilteredDevicesListModel.h"
#include "L09-haptics-model/HapticsModel.h"
#include "L09-socd-list-model/SOCDListModel.h"
#include "L09b-actions-model/ActionsModel.h"
#include "L09c-macro-table-model/MacroTableModel.h"
#include "Profiles/ProfilesAppModel.h"
#include "Profiles/ProfilesController.h"
#include "Profiles/ShortcutController.h"
#include "QmlTools/QmlToolsTypes.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsQmlTypes.h"
#include "Translations/ZelTranslator.h"
#include "PairingModule/PairingModule.h"
#include "UpdateModule/UpdateModule.h"
#include "common/CliArguments.h"
#include "common/FatalError.h"
#include "kits/log/Log.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/qmlutils/UtilsQtQml.h"
#include "kits/singleinstance/SingleApplication.h"
#include "platform/ErrorBox.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/graphics/SoftwareRasterizer.h"
#include "platform/process/TerminationSignals.h"
#include "platform/typing/TypingPort.h"
#include "platform/window/WindowActivation.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

LOG_MODULE("Main");

namespace {

using namespace std::chrono_literals;

// The last loop after the teardown, for the events and deferred deletions it queued.
constexpr auto kTemporaryLoopTime = 100ms;
constexpr auto kReachPrimaryTimeout = 1000ms;

const QString kMainQml = QStringLiteral("qrc:/Screens/main.qml");

ZelInterfaceHook& interfaceHook()
{
    static ZelInterfaceHook hook;
    return hook;
}

void applyPlatformSettings()
{
#ifdef Q_OS_WIN
    // The Windows platform plug-in reports AltGr as a key of its own; software
    // OpenGL avoids broken drivers there.
    qputenv("QT_QPA_PLATFORM", "windows:altgr");
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
#endif
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// The help, or a command line that cannot be parsed, ends the program before
// it shows a window, so neither needs a display: without one (a shell over
// SSH) the application object is built on the platform that needs none.
void allowEndingWithoutDisplay(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (CliArguments::endsBeforeWindow(arguments))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Where OpenGL could only be drawn by a software rasterizer, Qt Quick's own
// software renderer draws the window sooner and with a fraction of the memory;
// a backend the user chose is kept. Decided before the application object
// exists: the X11 platform would otherwise load OpenGL (and the rasterizer,
// with a thread per core) as it starts, only to leave it unused.
bool chooseSceneGraph()
{
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    if (platform.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        platform = QStringLiteral("xcb");
    if (!Platform::preferSoftwareSceneGraph(Platform::probeGraphics(platform)))
        return false;
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    return true;
}

SingleInstance::Settings singleInstanceSettings()
{
    SingleInstance::Settings settings;
    // One primary per user, lock and socket in the user's private runtime folder.
    settings.options = SingleInstance::Option::SecondaryNotification | SingleInstance::Option::ExcludeAppVersion
                       | SingleInstance::Option::ExcludeAppPath;
    settings.timeout = kReachPrimaryTimeout;
    return settings;
}

// The running program holds the lock but cannot be reached (its socket
// removed by a cleaner, or it hangs): a second program beside it would work
// the same devices and settings, so this start ends, and says why on screen.
// No settings are read in a start that ends here: the system's language is
// the message's.
[[noreturn]] void refuseBesideUnreachablePrimary()
{
    QTranslator translator;
    if (translator.load(QLocale::system(), QString(), QString(),
                        QCoreApplication::applicationDirPath() + QStringLiteral("/Translations")))
        QCoreApplication::installTranslator(&translator);
    showFatalErrorAndExit(QCoreApplication::translate(
        "ZelMain", "The program is already running, but it does not answer. Close it from its tray icon or end it in "
                "your system's task manager, then start it again."));
}

// One line when the window has first been drawn: how long the start took, as
// the user saw it.
void reportFirstFrame(QQmlApplicationEngine& engine)
{
    for (QObject* root : engine.rootObjects()) {
        auto* window = qobject_cast<QQuickWindow*>(root);
        if (!window)
            continue;
        // A threaded render loop emits on its own thread: several frames may be
        // queued here before the first of them arrives.
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto shown = std::make_shared<bool>(false);
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, shown] {
            QObject::disconnect(*connection);
            if (std::exchange(*shown, true))
                return;
            LOG_INFO << "First frame shown";
        });
        return;
    }
}

// The QML engine with the interface, from creation to the end of the event
// loop; returns the loop's exit code. The engine goes before the services.
int runInterface(SingleApplication& app, DevicesListModel& devicesListModel, PairingModule& pairingModule,
                 ActionsModel& actionsModel, UpdateModule& updateModule, HapticsModel& hapticsModel,
                 SOCDListModel& socdListModel)
{
    registerKeyStyleTypes();

    initZelQmlResources();
    QQmlApplicationEngine engine;
    const QUrl mainUrl(kMainQml);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [mainUrl](QObject* object, const QUrl& url) {
            if (!object && url == mainUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&app, &SingleApplication::instanceStarted, &engine, [&engine] {
        LOG_INFO << "Another instance started: showing the window";
        for (QObject* root : engine.rootObjects()) {
            if (auto* window = qobject_cast<QQuickWindow*>(root))
                Platform::showWindow(window);
        }
    });

    LOG_INFO << "Initialize QML context...";
    registerQmlToolsTypes();
    DeviceController::registerQmlType();
    MacroTableModel::registerQmlType();
    ZelTranslator::registerQmlType();
    PairingModule::registerQmlType();
    DeviceKeys::Tools::instance()->registerQmlSingleton();
    CliArguments::registerQmlSingleton();
    FilteredDevicesListModel::registerQmlType();
    registerUtilsQtQmlModule();

    // Root-context objects, in this order: DevicesListModel, PairingModule,
    // ActionsModel, HapticsModel, SOCDListModel, AppsModel, ProfilesModel,
    // ZelTranslator, ShortcutController, UpdateModule, FirmwareOutcomes; each joins as it lands.
    QQmlContext* context = engine.rootContext();
    context->setContextProperty(QStringLiteral("DevicesListModel"), &devicesListModel);
    context->setContextProperty(QStringLiteral("PairingModule"), &pairingModule);
    context->setContextProperty(QStringLiteral("ActionsModel"), &actionsModel);
    context->setContextProperty(QStringLiteral("HapticsModel"), &hapticsModel);
    context->setContextProperty(QStringLiteral("SOCDListModel"), &socdListModel);
    context->setContextProperty(QStringLiteral("AppsModel"), ProfilesAppModel::instance());
    context->setContextProperty(QStringLiteral("ProfilesModel"), ProfilesController::instance());
    context->setContextProperty(QStringLiteral("ZelTranslator"), ZelTranslator::instance());
    context->setContextProperty(QStringLiteral("ShortcutController"), ShortcutController::instance());
    context->setContextProperty(QStringLiteral("UpdateModule"), &updateModule);
    context->setContextProperty(QStringLiteral("FirmwareOutcomes"), &FirmwareOutcomes::instance());

    QObject::connect(ZelTranslator::instance(), &ZelTranslator::languageChanged, &engine,
                     &QQmlApplicationEngine::retranslate);

    // Pictures from outside are decoded by processes its starter forks: it
    // loads while the interface does, so the first picture waits for nothing.
    // Where the system refuses the decoders' filter, the user is told why no
    // picture opens.
    IsolatedDecoder::setRefusedFilterNotice([](const QString& text) {
        QMetaObject::invokeMethod(
            qApp, [text] { Platform::showErrorBox(QCoreApplication::applicationName(), text); }, Qt::QueuedConnection);
    });
    IsolatedDecoder::prepare();
    LOG_INFO << "Load QML...";
    engine.load(mainUrl);
    reportFirstFrame(engine);
    if (interfaceHook())
        interfaceHook()(engine);
    LOG_INFO << "Start event loop";
    return QApplication::exec();
}


// The services as automatic objects, in their order; they are destroyed in
// exact reverse order when this returns.
int runServices(SingleApplication& app, bool enableVirtualDevice)
{
    LOG_INFO << "Instantiate singletons...";
    Settings settings;
    ProfilesAppModel profilesAppModel;
    ImagesSettings imagesSettings;
    DeviceKeys::Tools deviceKeysTools;
    GlobalEventsMonitor globalEventsMonitor;
    ShortcutController shortcutController;
    // The stored profiles are checked at start against what the features keep.
    registerProfileSettingsSchemas();
    ProfilesController profilesController;
    registerSettingsQmlTypes();
    ZelTranslator translator;
    // Made before the translator, the default profile of a first start takes its title now.
    profilesController.retitleDefaultProfile();
    DeviceDetector deviceDetector;
    DevicesInfoCollection devicesInfoCollection;
    DeviceFeaturesFactory deviceFeaturesFactory;
    registerDeviceFeatures(deviceFeaturesFactory);
    DevicesFactory devicesFactory(&devicesInfoCollection, &deviceFeaturesFactory);
    DevicesList devicesList(&deviceDetector, &devicesFactory);
    PairingModule pairingModule(&devicesList);
    DevicesListModel devicesListModel(&devicesList, enableVirtualDevice);
    ActionsModel actionsModel;
    UpdateModule updateModule;
    HapticsModel hapticsModel;
    SOCDListModel socdListModel;
    LOG_INFO << "Singletons instantiated";

    return runInterface(app, devicesListModel, pairingModule, actionsModel, updateModule, hapticsModel, socdListModel);
}

} // namespace

void setZelInterfaceHook(ZelInterfaceHook hook)
{
    interfaceHook() = std::move(hook);
}

int zelMain(int& argc, char** argv)
{
    // Started by itself to decode a picture from outside: nothing of the
    // program (no window, devices, settings or log) exists in that process.
    if (argc > 1 && std::strcmp(argv[1], IsolatedDecoder::kArgument) == 0)
        IsolatedDecoder::runChild(argc, argv);

    applyPlatformSettings();
    Desktop::preferXWayland();
    allowEndingWithoutDisplay(argc, argv);
    const bool softwareSceneGraph = chooseSceneGraph();
    SingleApplication app(argc, argv, singleInstanceSettings());

    CliArguments cli(QCoreApplication::arguments());
    // Help comes before the instance test, so a second instance given -h prints it too.
    if (cli.hasArgument(CliArguments::Help))
        cli.printHelp();
    if (app.isSecondary()) {
        if (app.primaryUnreachable())
            refuseBesideUnreachablePrimary();
        // The primary has been asked to show its window already.
        if (cli.argumentsAvailable() && !cli.hasArgument(CliArguments::Minimized, true))
            showFatalErrorAndExit(QStringLiteral("The application is already running!\nCannot process arguments!\n"));
        return 0;
    }

    const int verboseCount = cli.argumentCount(CliArguments::LogsVerbose);
    const QString logsPath = cli.argumentValue(CliArguments::LogsFile);
    // Set counts, whatever the value: an empty one too.
    const bool enableVirtualDevice = qEnvironmentVariableIsSet("ZEL_USE_VIRTUAL_DEVICES");

    setUpAppLog(verboseCount, logsPath);
    LOG_INFO << "App started:      " << QDateTime::currentDateTime().toString(Qt::TextDate);
    LOG_INFO << "App started, UTC: " << QDateTime::currentDateTimeUtc().toString(Qt::TextDate);
    LOG_VERBOSE << "Command line: " << QCoreApplication::arguments().join(QLatin1Char(' '));
    if (softwareSceneGraph) {
        LOG_INFO << "OpenGL would be drawn in software here: Qt Quick uses its software renderer";
    }
    const Desktop::Session& session = Desktop::currentSession();
    // On Wayland the text typing port is made now and kept while the program
    // runs: a kernel virtual keyboard has long been picked up by the desktop
    // when the first text is typed, and what the log and the interface say of
    // text actions is what this port does.
    const std::shared_ptr<Typing::TypingPort> typingPort =
        session.kind == Desktop::SessionKind::Wayland ? Typing::platformTypingPort() : nullptr;
    Desktop::logSessionCapabilities(session, Desktop::typingRoute(session));

    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZEL_VERSION_STRING));
    // Which build wrote the log: a report names it, an update shows up in it.
    LOG_INFO << "Version: " << Log::raw(QCoreApplication::applicationVersion());

    // A termination request ends the loop like a quit from the interface, so
    // everything is saved and shut down in order.
    Platform::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &Platform::TerminationSignals::received, &app, [](int signalNumber) {
        LOG_INFO << "Received " << Log::raw(Platform::signalName(signalNumber)) << ", quitting";
        QCoreApplication::quit();
    });

    const int exitCode = runServices(app, enableVirtualDevice);

    LOG_INFO << "Run temporary event loop";
    QTimer::singleShot(kTemporaryLoopTime, &app, &QCoreApplication::quit);
    QApplication::exec();

    LOG_INFO << "Exit";
    tearDownAppLog();
    return exitCode;
}
