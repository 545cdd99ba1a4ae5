import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.ProgressBar {
    id: control

    readonly property int stripeWidth: 20

    implicitWidth: 200
    implicitHeight: 3
    from: 0
    to: 100

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 3
        radius: height / 2
        color: ZelColor.defaultGrey
    }

    contentItem: Item {
        clip: true

        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: ZelColor.mainSelected
            visible: !control.indeterminate
        }

        // Stripes sliding by two stripes a second, for as long as nobody
        // knows how far the work is.
        Row {
            id: stripes
            visible: control.indeterminate
            height: parent.height

            Repeater {
                model: control.indeterminate ? Math.ceil(control.width / control.stripeWidth) + 2 : 0
                Rectangle {
                    width: control.stripeWidth
                    height: stripes.height
                    color: index % 2 === 0 ? ZelColor.mainSelected : ZelColor.background
                }
            }

            NumberAnimation on x {
                from: -2 * control.stripeWidth
                to: 0
                duration: 1000
                loops: Animation.Infinite
                running: control.indeterminate && control.visible
            }
        }
    }
}
