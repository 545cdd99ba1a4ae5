#pragma once

// The lighting vocabulary: effect modes, directions, the random-colour flag and
// the selector of a device family's mode-byte table. The enumerator names are
// the spelling of the catalogue, the stored settings and QML; the numbers are the
// program's own, each device family maps them to its bytes. No instances.

#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QVariantList>
#include <QVector>

class LightingParameters
{
    Q_GADGET
public:
    enum Mode : int {
        Blinking = 0,
        Breathing = 1,
        Curve = 2,
        Custom = 3, // per-key colours from the custom-colour list
        Fire = 4,
        Radar = 5,
        Radiation = 6,
        Rain = 7,
        RedHotMetal = 8,
        Ripples = 9,
        Rolling = 10,
        Scan = 11,
        SineWave = 12,
        SingleKey = 13,
        Spectrum = 14,
        Stars = 15,
        Static = 16,
        Vortex = 17,
        Wave = 18,
        WaveMid = 19,
        Rainbow = 20,
        Orvane = 21,
        Lightning = 22,
        Flame = 23,
        FlowingLight = 24,
        WaterRipple = 25,
        StarDots = 26,
        Flow = 27,
        Shadow = 28,
        Layers = 29,
        ColorSpring = 30,
        SilentSnow = 31,
        Neon = 32,
        Radiant = 33,
        Loop = 34,
        ColorGrid = 35,
        Snowfall = 36,
        Meteor = 37,
    };
    Q_ENUM(Mode)

    // Down is 2 and Up is 3: stored settings depend on these numbers.
    enum Direction : int {
        Left = 0,
        Right = 1,
        Down = 2,
        Up = 3,
        Horizontal = 4,
        Vertical = 5,
        Clockwise = 6,
        Counterclockwise = 7,
        Inward = 8,
        Outward = 9,
    };
    Q_ENUM(Direction)

    enum RandomFlag : int {
        Off = 0,
        On = 1,
    };
    Q_ENUM(RandomFlag)

    enum MappingTable : int {
        Regular = 0,
        RegularVorlan = 1,
        Reduced = 2,
        Side = 3,
        Tessora = 4,
        ExtendedVorlan = 5,
    };
    Q_ENUM(MappingTable)

    // Every direction, in the order in which exclusion lists of directions are
    // taken from it.
    static const QVector<Direction>& allDirections();

    // LightingModes, LightingDirections and QVector<QColor> under their names,
    // so that they travel in signals, QVariants and QML. Safe to call again.
    static void registerMetaTypes();

    // The lists as QML reads and writes them: arrays of numbers for the enums,
    // of colours for the colours. Qt 5's own sequence conversion hands QML the
    // enum names rather than their numbers, so the three lists share this
    // plain form. An element that is no colour becomes an invalid one.
    static QVariantList toVariantList(const QVector<Mode>& modes);
    static QVariantList toVariantList(const QVector<Direction>& directions);
    static QVariantList toVariantList(const QVector<QColor>& colors);
    static QVector<QColor> colorsFromVariantList(const QVariantList& list);

    LightingParameters() = delete;
};

using LightingModes = QVector<LightingParameters::Mode>;
using LightingDirections = QVector<LightingParameters::Direction>;

Q_DECLARE_METATYPE(LightingModes)
Q_DECLARE_METATYPE(LightingDirections)
