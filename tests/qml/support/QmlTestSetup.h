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
    // Keeps every loaded library mapped to the end of the process, so that the
    // leak check at exit can still name the OpenGL driver's modules.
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
