import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0
import CppTypes 1.0

// Shows a recorded shortcut. Taking the focus starts the recording
// (editing(true)) and losing it ends it; the keys themselves are caught
// desktop-wide by the shortcut controller, never typed into this field.
ZelTextField {
    id: root

    property bool combinationValid: false
    // The keys of the example shown while no shortcut is set.
    property int placeholderFirstKey: DeviceKeys.Key.Key_LeftCtrl
    property int placeholderSecondKey: DeviceKeys.Key.Key_Up

    signal clear()
    signal editing(bool edit)

    function keyText(key) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(key, DeviceKeys.Layout.Default))
    }

    implicitWidth: 215
    implicitHeight: 32
    leftPadding: 16
    rightPadding: clearButton.width + (invalidMark.visible ? invalidMark.width + 8 : 0) + 8
    readOnly: true
    activeFocusOnTab: false
    font: ZelFont.mediumRegular
    placeholderText: qsTr("e.g. %1 + %2").arg(keyText(placeholderFirstKey)).arg(keyText(placeholderSecondKey))

    onActiveFocusChanged: editing(activeFocus && visible)

    Text {
        id: invalidMark
        objectName: "shortcutInvalidMark"
        anchors.right: clearButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: "!"
        font: ZelFont.largeBold
        color: ZelColor.mainSelected
        visible: !root.combinationValid

        MouseArea {
            id: invalidHover
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.PointingHandCursor
        }
        ZelToolTip {
            text: qsTr("Invalid key combination")
            timeout: 0
            visible: invalidHover.containsMouse
        }
    }

    ZelIconButton {
        id: clearButton
        objectName: "shortcutClear"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        source: "qrc:/cancel.svg"
        // A stop of Tab, as the mouse reaches it; a click still leaves the
        // focus where it is.
        focusPolicy: Qt.TabFocus
        onClicked: {
            root.clear()
            root.editing(false)
        }
    }
}
