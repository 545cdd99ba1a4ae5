#pragma once

// Lists of enumeration values in a feature's catalogue configuration, such as
// the keys an action feature hides or the layers it offers:
//
//   ["Key_Fn", "Key_Insert", 42]
//
// A string element is an enumerator name; a name the enumeration lacks raises
// std::invalid_argument, which fails the feature's construction. A number is
// taken as the value (read by the integer rules of JsonSerialization). For keys
// any other element reads as Key_Unknown; for layers it fails the integrity
// check, as does a value that is no array at all.

#include "DeviceKeys/DeviceKeys.h"
#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"

#include <QJsonValue>
#include <QVector>

template <typename E>
QVector<E> enumListFromConfig(const QJsonValue& json);

template <>
QVector<DeviceKeys::Key> enumListFromConfig<DeviceKeys::Key>(const QJsonValue& json);

template <>
QVector<LayersParameters::Layers> enumListFromConfig<LayersParameters::Layers>(const QJsonValue& json);
