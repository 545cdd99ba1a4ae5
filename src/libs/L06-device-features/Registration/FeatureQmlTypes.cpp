#include "L06-device-features/Registration/FeatureQmlTypes.h"

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/DeviceInfoParameters.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Haptics/HapticsGraphItem.h"
#include "L06-device-features/DeviceFeatures/Haptics/HapticsProperties.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformanceParameters.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"
#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactivePreviewItem.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCDPair.h"
#include "L06-device-features/DeviceFeatures/Sounds/SoundParameters.h"

#include <QtQml>

namespace FeatureQmlTypes {

namespace {

template <const QMetaObject* metaObject>
void enumHolder(const char* qmlName, const char* reason)
{
    qmlRegisterUncreatableMetaObject(*metaObject, kModule, kMajorVersion, kMinorVersion, qmlName, reason);
}

// The enum also travels in QVariants and signals, under its qualified name.
void braskDeviceMode(const char* qmlName, const char* reason)
{
    BraskDeviceMode::registerMetaTypes();
    enumHolder<&BraskDeviceMode::staticMetaObject>(qmlName, reason);
}

// The action values travel with the enums: QML reads them by value.
template <const QMetaObject* metaObject>
void actionEnumHolder(const char* qmlName, const char* reason)
{
    ActionData::registerMetaTypes();
    enumHolder<metaObject>(qmlName, reason);
}

// Its enums and value lists also travel in QVariants and signals.
void lightingParameters(const char* qmlName, const char* reason)
{
    LightingParameters::registerMetaTypes();
    enumHolder<&LightingParameters::staticMetaObject>(qmlName, reason);
}

// The limits block travels in QVariants, the tick mode in the model's roles.
void hapticsProperties(const char* qmlName, const char* reason)
{
    HapticsProperties::registerMetaTypes();
    enumHolder<&HapticsProperties::staticMetaObject>(qmlName, reason);
}

template <class Item>
void creatableItem(const char* qmlName, const char*)
{
    qmlRegisterType<Item>(kModule, kMajorVersion, kMinorVersion, qmlName);
}

// QML meets the feature as a property type and reads its Mode enumerators.
void musicReactive(const char* qmlName, const char* reason)
{
    qRegisterMetaType<IMusicReactive*>("IMusicReactive*");
    qRegisterMetaType<IMusicReactive::Mode>("IMusicReactive::Mode");
    qmlRegisterUncreatableType<IMusicReactive>(kModule, kMajorVersion, kMinorVersion, qmlName, QString::fromLatin1(reason));
}

// The lock lists travel in QVariants, iterable from QML.
void keyboardPerformanceParameters(const char* qmlName, const char* reason)
{
    KeyboardPerformanceParameters::registerMetaTypes();
    enumHolder<&KeyboardPerformanceParameters::staticMetaObject>(qmlName, reason);
}

// The feature's Mode travels in QVariants and signals, under its qualified name.
void modTapMode(const char* qmlName, const char* reason)
{
    qRegisterMetaType<ModTap_Vorlan::Mode>("ModTap_Vorlan::Mode");
    enumHolder<&ModTap_Vorlan::staticMetaObject>(qmlName, reason);
}

// The pair travels in QVariants and its mode in the list model's role.
void socdPair(const char* qmlName, const char* reason)
{
    SOCDPair::registerMetaTypes();
    enumHolder<&SOCDPair::staticMetaObject>(qmlName, reason);
}

// The list of a keyboard's sounds travels in a property and a signal.
void soundParameters(const char* qmlName, const char* reason)
{
    qRegisterMetaType<Sounds>("Sounds");
    enumHolder<&SoundParameters::staticMetaObject>(qmlName, reason);
}

} // namespace

const std::vector<Row>& rows()
{
    static const std::vector<Row> table{
        {"LightingParameters", "Used only to register LightingParameters enums", &lightingParameters},
        {"ActionParameters", "Used only to register ActionParameters enums",
         &actionEnumHolder<&ActionParameters::staticMetaObject>},
        {"DeviceKeys", "Used only to register DeviceKeys enums", &enumHolder<&DeviceKeys::staticMetaObject>},
        {"DeviceInfoParameters", "Used only to register DeviceInfo enums",
         &enumHolder<&DeviceInfoParameters::staticMetaObject>},
        // Enum DeviceMode of the feature class BraskDeviceMode.
        {"BraskDeviceMode", "Used only to register BraskDeviceMode enum", &braskDeviceMode},
        // Creatable painted items, with their pointer and list-property meta types.
        {"HapticsGraphItem", nullptr, &creatableItem<HapticsGraphItem>},
        {"MusicReactivePreviewItem", nullptr, &creatableItem<MusicReactivePreviewItem>},
        // Uncreatable type with its pointer meta type, for properties typed IMusicReactive*.
        {"IMusicReactive", "Used only to register IMusicReactive enums", &musicReactive},
        {"HapticsProperties", "Used only to register HapticsProperties in QML", &hapticsProperties},
        {"SOCDPair", "Used only to register SOCDPair enums", &socdPair},
        // Enum Mode of the feature class ModTap_Vorlan, under a QML name of its own.
        {"ModTapMode", "Used only to register ModTap_Vorlan enums", &modTapMode},
        {"SoundParameters", "Used only to register SoundParameters enums", &soundParameters},
        {"LayersParameters", "Used only to register LayersParameters enums",
         &actionEnumHolder<&LayersParameters::staticMetaObject>},
        {"KeyboardPerformanceParameters", "Used only to register KeyboardPerformanceParameters enums",
         &keyboardPerformanceParameters},
    };
    return table;
}

void registerAll()
{
    for (const Row& row : rows()) {
        if (row.registerType)
            row.registerType(row.qmlName, row.reason);
    }
}

} // namespace FeatureQmlTypes
