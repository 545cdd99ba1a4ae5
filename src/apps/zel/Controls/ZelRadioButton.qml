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

    // Narrower than its text, the button wraps it between its words
    // ("ボタン 5（進む）" not after "進"), within one only where a word
    // alone is wider than the button.
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: ZelGlobals.unbrokenWords(control.text)
        wrapMode: Text.Wrap
        font: control.font
        color: ZelColor.mainBlack
        verticalAlignment: Text.AlignVCenter
    }

    DisabledVis {}
}
