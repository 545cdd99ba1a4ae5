import QtQuick 2.15
import QtGraphicalEffects 1.15

// The shadow under a card (`source`, a rounded rectangle it fills): Qt's drop
// shadow where effects are drawn, SoftShadow under Qt Quick's software
// renderer. Only the one drawn is made, once the window's renderer is known:
// a drop shadow is a dozen objects with their textures, and most cards
// (tooltips, pop-up lists, dialogs) are never shown.
Loader {
    id: root

    property Item source: null
    property bool shown: true
    property color color: "#50000000"
    // The drop shadow's blur; the soft shadow's spread unless given.
    property real radius: 12
    property int samples: 25
    property real softSpread: radius
    property real horizontalOffset: 0
    property real verticalOffset: 2

    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    active: shown && GraphicsInfo.api !== GraphicsInfo.Unknown
    sourceComponent: effects ? dropShadow : softShadow

    Component {
        id: dropShadow

        DropShadow {
            source: root.source
            radius: root.radius
            samples: root.samples
            horizontalOffset: root.horizontalOffset
            verticalOffset: root.verticalOffset
            color: root.color
            transparentBorder: true
        }
    }

    Component {
        id: softShadow

        SoftShadow {
            radius: root.source !== null && root.source.radius !== undefined ? root.source.radius : 0
            spread: root.softSpread
            horizontalOffset: root.horizontalOffset
            verticalOffset: root.verticalOffset
            color: root.color
        }
    }
}
