import QtQuick 2.15

// A battery's charge as a small picture: its level in four steps, charging,
// or critical, which blinks. Hovering shows the percentage.
Item {
    id: root

    property int batteryPercentage: 0
    property bool isCharging: false
    property bool isCritical: false

    readonly property url source: {
        if (isCritical)
            return "qrc:/battery/Battery_critical.svg"
        if (isCharging)
            return "qrc:/battery/Battery_charging.svg"
        if (batteryPercentage > 75)
            return "qrc:/battery/Battery_100.svg"
        if (batteryPercentage > 50)
            return "qrc:/battery/Battery_75.svg"
        if (batteryPercentage > 25)
            return "qrc:/battery/Battery_50.svg"
        return "qrc:/battery/Battery_25.svg"
    }

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        source: root.source

        // Stopped, it runs to the end of its cycle, so the picture ends shown.
        SequentialAnimation on opacity {
            running: root.isCritical
            loops: Animation.Infinite
            alwaysRunToEnd: true
            PropertyAction { value: 1 }
            PauseAnimation { duration: 800 }
            PropertyAction { value: 0 }
            PauseAnimation { duration: 800 }
            PropertyAction { value: 1 }
        }
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.NoButton
    }

    ZelToolTip {
        objectName: "batteryTooltip"
        text: root.batteryPercentage + "%"
        timeout: 0
        visible: hover.containsMouse
    }
}
