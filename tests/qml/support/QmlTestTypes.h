#pragma once

// Registers, once per process, the C++ QML types and singletons that the
// interface's QML needs and that the program registers in its entry point
// (key styles, UtilsQt, QmlTools, the CppTypes enums, the filtered devices
// model, DeviceKeysTools), plus the test fakes of "ZelTestFakes" 1.0.
void registerQmlTestTypes();
