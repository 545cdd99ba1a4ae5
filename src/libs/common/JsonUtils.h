#pragma once

// JSON readers and writers of the shared value kinds: booleans, numbers, texts,
// plain values, objects, point lists and colours.
//
// Readers take the JSON value and an output variable. The checking readers
// (readBool, readColor) raise the errors of common/JsonErrors.h and leave the
// output as it was, except readColor, which has already set the zero colour of
// the colour model ("spec") when a component fails. The other readers never raise and
// fall back to 0, the empty text, the empty object, the empty list or an
// invalid colour.
//
// A colour object is {"spec": QColor::Spec number, components...}:
//   1 RGB "r" "g" "b" "a", 2 HSV "h" "s" "v" "a", 3 CMYK "c" "m" "y" "k" "a",
//   4 HSL "h" "s" "l" "a" (8-bit components, hue 0..359 or -1),
//   5 extended RGB "r" "g" "b" "a" (16-bit components), 0 invalid (no components).
// Spec 5 reads back as an RGB colour with exactly the written 16-bit components.
// An RGB colour whose components are finer than 8 bits is written as extended
// RGB, so a stored 16-bit colour keeps its components through every later save.

#include "common/JsonErrors.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointF>
#include <QString>
#include <QVector>

namespace JsonUtils {

// A JSON boolean, or a JSON number that is a whole 0 or 1.
void readBool(const QJsonValue& json, bool& out);
void readDouble(const QJsonValue& json, double& out);
void readString(const QJsonValue& json, QString& out);
void readValue(const QJsonValue& json, QJsonValue& out);
void readObject(const QJsonValue& json, QJsonObject& out);
// An array of {"x", "y"} objects; takes a QPolygonF too.
void readPointList(const QJsonValue& json, QVector<QPointF>& out);
void readColor(const QJsonValue& json, QColor& out);
// "#RGB", "#RRGGBB", "#AARRGGBB", "#RRRGGGBBB", "#RRRRGGGGBBBB" or a colour name.
void readColorString(const QJsonValue& json, QColor& out);

QJsonValue writeBool(bool value);
QJsonValue writeString(const QString& value);
QJsonValue writeValue(const QJsonValue& value);
QJsonValue writeObject(const QJsonObject& value);
QJsonValue writeColor(const QColor& value);

} // namespace JsonUtils
