#pragma once

// The whole life of the program: single instance, command line, log, the
// services in their order, the QML interface, the event loop and the orderly
// shut-down. main() calls it; a test build calls it after installing its fakes.
int zelMain(int& argc, char** argv);

#include <functional>

class QQmlApplicationEngine;

// Called with the engine once the main QML file is loaded, right before the
// event loop runs; a test build drives the interface from there.
using ZelInterfaceHook = std::function<void(QQmlApplicationEngine& engine)>;
void setZelInterfaceHook(ZelInterfaceHook hook);
