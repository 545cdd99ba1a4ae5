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
    // The OpenGL driver and image plug-ins unload their libraries when the
    // application closes, before the leak check at exit runs; what they keep
    // for the life of the process would then be reported from an unknown
    // module, out of reach of the suppressions. Call before the end to keep
    // every loaded library mapped.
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
