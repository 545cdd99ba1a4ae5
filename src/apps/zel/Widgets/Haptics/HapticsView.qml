import QtQuick 2.15
import CppTypes 1.0
import Global 1.0

// The picture of the selected preset's ticks: a grid with the waveform that
// the tick values give, and a caption naming the tick shape.
Item {
    id: root

    property QtObject haptics: null
    property int tickDistance: 0
    property int tickForce: 0
    property int tickLength: 0
    property int speedCompensation: 0
    property int tickMode: HapticsProperties.Round

    readonly property var limits: haptics ? haptics.properties : null

    width: 731
    height: 500

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: ZelColor.gridBackground
    }

    Item {
        id: grid
        anchors.fill: parent
        anchors.topMargin: 16
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 50

        Repeater {
            model: 8
            Rectangle {
                y: Math.round(index / 7 * (grid.height - 1))
                width: grid.width
                height: 1
                color: ZelColor.gridGrey
            }
        }
        Repeater {
            model: 8
            Rectangle {
                x: Math.round(index / 7 * (grid.width - 1))
                width: 1
                height: grid.height
                color: ZelColor.gridGrey
            }
        }

        HapticsGraphItem {
            objectName: "hapticsGraph"
            anchors.fill: parent
            tickMode: root.tickMode
            amplitude: root.limits ? Math.max(0.1, (root.tickForce - root.limits.tickForceMin)
                                                   / (root.limits.tickForceMax - root.limits.tickForceMin)) : 0.1
            frequency: root.limits ? (root.limits.tickDistanceMax - root.tickDistance)
                                     / (root.limits.tickDistanceMax - root.limits.tickDistanceMin) * 2.5 + 2.0 : 2.0
            pulseWidth: root.limits ? (root.tickLength - root.limits.tickLengthMin)
                                      / (root.limits.tickLengthMax - root.limits.tickLengthMin + 1) * 0.95 + 0.05 : 0.05
            compensation: root.limits ? (root.speedCompensation - root.limits.speedCompensationMin)
                                        / (root.limits.speedCompensationMax - root.limits.speedCompensationMin) : 0.5
            baseLineColor: ZelColor.itemHover
            graphColor: ZelColor.mainBlack
            graphShadowColor: ZelColor.mainBlack
        }
    }

    Text {
        objectName: "hapticsCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 17
        text: root.tickMode === HapticsProperties.Round ? qsTr("Round haptic pulses with smooth transitions")
                                                        : qsTr("Sharp haptic pulses with distinct boundaries")
        font: ZelFont.mediumRegular
        color: ZelColor.secondaryGrey
    }
}
