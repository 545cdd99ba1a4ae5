#pragma once

// The whole life of the program: single instance, command line, log, the
// services in their order, the QML interface, the event loop and the orderly
// shut-down. main() calls it; a test build calls it after installing its fakes.
int zelMain(int& argc, char** argv);
