// Renders QML scenes of the interface into PNG files, each in the light and
// the dark theme. Used by scripts/screenshots to look at screens and
// controls; a scene that does not load or any QML warning makes it fail.
//
//   zel_qml_screenshot [--themes light,dark] [--size WxH] [--settle MS] [--language CODE] --out-dir DIR SCENE.qml...
//
// With --language the interface's translation of that code ("de_DE", "ja", ...)
// from the Translations folder beside the executable is installed first.
//
// Writes DIR/<scene>_<theme>.png. A scene is any QML item. When its root has a
// function prepareShot(), it is called once the window is shown (the place to
// open pop-ups, which need a window), and the shot is taken after the settle
// time. A root with a property `shotReady` is waited for until it holds (at
// most kReadyTimeoutMs), for scenes that load pictures asynchronously.
#include "ProfilesServices.h"
#include "QmlResources.h"
#include "QmlTestSetup.h"
#include "QmlTestTypes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlPropertyMap>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

int g_warnings = 0;
constexpr int kReadyTimeoutMs = 15000;

void printErrors(const QList<QQmlError>& errors)
{
    for (const QQmlError& error : errors) {
        ++g_warnings;
        std::fprintf(stderr, "QML warning: %s\n", qPrintable(error.toString()));
    }
}

void spinEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Points the palette at a stand-in for the stored settings, which then holds
// the theme of each shot.
bool connectPalette(QQmlEngine& engine, QQmlPropertyMap& settings)
{
    engine.rootContext()->setContextProperty(QStringLiteral("screenshotSettings"), &settings);
    QQmlComponent bootstrap(&engine);
    bootstrap.setData("import QtQuick 2.15\nimport Global 1.0\n"
                      "QtObject { Component.onCompleted: ZelColor.settingsAccessor = screenshotSettings }\n",
                      QUrl(QStringLiteral("qrc:/screenshot-theme.qml")));
    std::unique_ptr<QObject> applied(bootstrap.create());
    if (!applied) {
        printErrors(bootstrap.errors());
        return false;
    }
    return true;
}

bool shoot(QQuickView& view, const QString& scene, int settle, const QString& out)
{
    view.setSource(QUrl());
    view.engine()->clearComponentCache();
    view.setSource(QUrl::fromLocalFile(scene));
    if (view.status() != QQuickView::Ready) {
        printErrors(view.errors());
        return false;
    }
    spinEventLoop(50);
    QObject* root = view.rootObject();
    if (root->metaObject()->indexOfMethod("prepareShot()") >= 0)
        QMetaObject::invokeMethod(root, "prepareShot");
    if (root->metaObject()->indexOfProperty("shotReady") >= 0) {
        for (int waited = 0; !root->property("shotReady").toBool() && waited < kReadyTimeoutMs; waited += 50)
            spinEventLoop(50);
        if (!root->property("shotReady").toBool())
            std::fprintf(stderr, "%s: not ready after %d ms\n", qPrintable(scene), kReadyTimeoutMs);
    }
    spinEventLoop(settle);

    const QImage shot = view.grabWindow();
    if (shot.isNull() || !shot.save(out)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(out));
        return false;
    }
    std::printf("%s\n", qPrintable(out));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zel_qml_screenshot"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("themes"), QStringLiteral("Themes to render, comma separated"),
                      QStringLiteral("names"), QStringLiteral("light,dark")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size"), QStringLiteral("WxH"),
                      QStringLiteral("1360x840")});
    parser.addOption({QStringLiteral("settle"), QStringLiteral("Milliseconds to wait before each shot"),
                      QStringLiteral("ms"), QStringLiteral("600")});
    parser.addOption({QStringLiteral("out-dir"), QStringLiteral("Folder for the PNG files"), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("Interface language to render in"),
                      QStringLiteral("code")});
    parser.addPositionalArgument(QStringLiteral("scenes"), QStringLiteral("QML files to render"));
    parser.process(app);

    const QStringList scenes = parser.positionalArguments();
    const QString outDir = parser.value(QStringLiteral("out-dir"));
    const QStringList size = parser.value(QStringLiteral("size")).split(QLatin1Char('x'));
    if (scenes.isEmpty() || outDir.isEmpty() || size.size() != 2)
        parser.showHelp(2);
    QDir().mkpath(outDir);

    QTranslator translator;
    const QString language = parser.value(QStringLiteral("language"));
    if (!language.isEmpty()) {
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Translations/") + language
                             + QStringLiteral(".qm");
        if (!translator.load(file) || !QCoreApplication::installTranslator(&translator)) {
            std::fprintf(stderr, "Cannot load the translation %s\n", qPrintable(file));
            return 1;
        }
    }

    initZelQmlResources();
    registerQmlTestTypes();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlEngine::warnings, &printErrors);
    // The profile screens' scenes show the real profile services.
    ProfilesServices::attachTo(&engine);

    QQmlPropertyMap settings;
    settings.insert(QStringLiteral("currentTheme"), QStringLiteral("light"));
    if (!connectPalette(engine, settings))
        return 1;

    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size.at(0).toInt(), size.at(1).toInt());
    view.show();

    const int settle = parser.value(QStringLiteral("settle")).toInt();
    bool ok = true;
    for (const QString& scene : scenes) {
        for (const QString& theme : parser.value(QStringLiteral("themes")).split(QLatin1Char(','))) {
            settings.insert(QStringLiteral("currentTheme"), theme);
            const QString out = QDir(outDir).filePath(QFileInfo(scene).baseName() + QLatin1Char('_') + theme
                                                      + QStringLiteral(".png"));
            ok = shoot(view, scene, settle, out) && ok;
        }
    }
    view.setSource(QUrl());
    QmlTestSetup::keepLibrariesLoaded();

    if (g_warnings > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s)\n", g_warnings);
        return 1;
    }
    return ok ? 0 : 1;
}
