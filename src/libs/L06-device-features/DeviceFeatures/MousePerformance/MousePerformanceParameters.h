#pragma once

// The enumerations of the mouse-performance feature, with meta-information so
// that the catalogue can name them and QML can read them.

#include <QObject>

namespace MousePerformanceParameters {
Q_NAMESPACE

// How a DPI value becomes the one-byte code the mouse stores.
enum DpiFormula : int {
    Evision_V1 = 0,
    Evision_V2 = 1,
    Brask = 2,
    Vorlan = 3,
};
Q_ENUM_NS(DpiFormula)

// The kind of DPI indication of the model; shown only, nothing depends on it.
enum Indication : int {
    No = 0,
    Mono = 1,
    Custom = 2,
};
Q_ENUM_NS(Indication)

} // namespace MousePerformanceParameters
