import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    padding: 2
    spacing: 8
    hoverEnabled: true
    font: ZelFont.mediumRegular

    indicator: MarkIndicator {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        button: control
        round: true
    }

    // Narrower than its text, the button wraps it.
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        wrapMode: Text.Wrap
        font: control.font
        color: ZelColor.mainBlack
        verticalAlignment: Text.AlignVCenter
    }

    DisabledVis {}
}
