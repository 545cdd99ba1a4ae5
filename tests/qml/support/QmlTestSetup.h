#pragma once

#include <QObject>

#include <functional>

class QQmlEngine;

// The set-up object of every Qt Quick Test runner: loads the interface's
// compiled-in modules, makes them importable and turns every QML warning into
// a failure of the running test function (and of the whole run).
class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    using EngineHook = std::function<void(QQmlEngine*)>;

    // Runners that need more on the engine (context objects, C++ types)
    // register a hook from a static object of their own sources.
    static void addEngineHook(EngineHook hook);

    static int warningCount();

    // Keeps every library loaded now mapped until the process ends. Platform
    // and OpenGL plugins are unloaded when the application closes its
    // display, before the leak check at exit runs; what they keep for the
    // life of the process would then be reported from an unknown module, out
    // of reach of the suppressions. Call it before the application goes.
    static void keepLibrariesLoaded();

public slots:
    void qmlEngineAvailable(QQmlEngine* engine);
    void cleanupTestCase();
};

// Registers an engine hook during static initialisation:
//     static const QmlTestEngineHook hook([](QQmlEngine* e) { ... });
struct QmlTestEngineHook
{
    explicit QmlTestEngineHook(QmlTestSetup::EngineHook hook);
};
