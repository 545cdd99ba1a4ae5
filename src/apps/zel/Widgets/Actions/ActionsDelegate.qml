import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Controls 1.0
import Global 1.0

// One user key of the list: its title, which a double click renames in
// place, and the name of the key it is bound to.
T.AbstractButton {
    id: control

    required property int index
    required property var model
    required property string title
    required property string boundKeyName
    property bool selected: false
    property int layout: 0
    // The row's roles; writing one writes the row.
    readonly property var row: model
    readonly property bool editingTitle: titleField.visible

    signal selectRequested()

    implicitWidth: 110
    implicitHeight: 32
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    onClicked: selectRequested()

    function finishRename() {
        if (!titleField.visible)
            return
        const typed = titleField.text.trim()
        titleField.visible = false
        if (typed !== "" && typed !== control.title)
            control.model.title = typed
        titleField.text = Qt.binding(() => control.title)
    }

    background: Rectangle {
        radius: 4
        color: {
            if (control.editingTitle)
                return ZelColor.background
            if (control.pressed || control.selected)
                return ZelColor.mainSelected
            return control.hovered ? ZelColor.itemGrey : ZelColor.defaultGrey
        }
        border.width: control.editingTitle || control.visualFocus ? 1 : 0
        border.color: control.editingTitle ? ZelColor.mainSelected : "black"
    }

    readonly property color textColor: control.hovered || control.selected ? ZelColor.selected : ZelColor.mainBlack

    contentItem: Item {
        Text {
            id: titleText
            objectName: "actionTitle"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: keyName.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: !titleField.visible
            text: control.title
            elide: Text.ElideRight
            font: ZelFont.mediumRegular
            color: control.textColor

            MouseArea {
                anchors.fill: parent
                onClicked: control.selectRequested()
                onDoubleClicked: {
                    control.selectRequested()
                    titleField.visible = true
                    titleField.forceActiveFocus()
                    titleField.selectAll()
                }
            }
        }
        ZelTextField {
            id: titleField
            objectName: "titleField"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.right: keyName.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: false
            text: control.title
            onActiveFocusChanged: {
                if (!activeFocus)
                    control.finishRename()
            }
            Keys.onReturnPressed: control.forceActiveFocus()
            Keys.onEnterPressed: control.forceActiveFocus()
            Keys.onEscapePressed: control.forceActiveFocus()
        }
        Text {
            id: keyName
            objectName: "boundKeyName"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTranslate("TranslationKeys", control.boundKeyName)
            font: ZelFont.mediumRegular
            color: control.textColor
        }
    }
}
