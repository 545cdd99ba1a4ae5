#pragma once

// The QML types of the device features, all in the module "CppTypes" 1.0: the
// enum holders (uncreatable; QML reads their enumerators, and creating one
// reports its reason), the two painted items that QML creates, and the music
// reactive interface that QML meets as a property type.
//
// The rows keep their order whether or not their type exists in this build; a
// row whose class is not built has no registration function and is skipped.

#include <vector>

namespace FeatureQmlTypes {

inline constexpr char kModule[] = "CppTypes";
inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 0;

struct Row
{
    const char* qmlName;
    // Why QML cannot create it; null for the creatable items.
    const char* reason;
    // Null while the type's class does not exist.
    void (*registerType)(const char* qmlName, const char* reason);
};

// The rows in registration order.
const std::vector<Row>& rows();

// Registers every row that has a registration function, in order. Call once,
// on the main thread, before the QML engine loads anything that uses them.
void registerAll();

} // namespace FeatureQmlTypes
