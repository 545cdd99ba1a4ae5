import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CppTypes 1.0
import Controls 1.0
import Global 1.0

// The events of a macro as a table (key with its arrow, delay after it) with
// the recording button and the row tools underneath.
Item {
    id: root

    required property var model
    property bool recordingAvailable: false

    readonly property int headerHeight: 30
    readonly property int rowHeight: 24
    readonly property int numbersWidth: 45
    readonly property bool idle: !model.recording && !model.editing
    readonly property bool hasSelection: model.selectedRow >= 0 && model.selectedRow < model.keySequenceSize

    function keepEndInView() {
        const end = Math.max(0, table.contentHeight - table.height)
        if (model.selectedRow === model.keySequenceSize - 1 || table.contentY > end)
            table.contentY = end
    }

    Connections {
        target: root.model
        function onKeySequenceSizeChanged() { Qt.callLater(root.keepEndInView) }
        function onSelectedRowChanged() { Qt.callLater(root.keepEndInView) }
        // While a macro is recorded the keyboard types into it alone; once it
        // stops, the keyboard is back on the recording button.
        function onRecordingChanged() {
            if (root.model.recording)
                keySink.forceActiveFocus()
            else if (keySink.activeFocus)
                recordButton.forceActiveFocus()
        }
    }

    // Holds the keyboard's focus while a macro is recorded: every key goes
    // into the macro (the device's events monitor takes it from the window
    // before any item sees it) and none works the editor's controls, as Tab
    // would move the focus to "Clear", Enter or Space press a button, and
    // Escape or a shortcut act. The focus stays here until the recording
    // stops (the recording button, clicked).
    Item {
        id: keySink
        objectName: "macroKeySink"
        anchors.fill: frame

        Keys.onPressed: (event) => { event.accepted = true }
        Keys.onReleased: (event) => { event.accepted = true }
        Keys.onShortcutOverride: (event) => { event.accepted = true }
        onActiveFocusChanged: {
            if (!activeFocus && root.model.recording)
                Qt.callLater(() => { if (root.model.recording && root.visible) keySink.forceActiveFocus() })
        }
    }

    Rectangle {
        id: frame
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: toolBar.top
        anchors.bottomMargin: 6
        color: ZelColor.background
        border.width: 1
        border.color: ZelColor.defaultGrey
        radius: 4
        clip: true

        // Header: the model's column titles over the two columns.
        Row {
            id: header
            x: root.numbersWidth
            width: parent.width - root.numbersWidth
            height: root.headerHeight

            Repeater {
                model: 2

                ZelLabel {
                    required property int index
                    width: header.width / 2
                    height: root.headerHeight
                    verticalAlignment: Text.AlignVCenter
                    leftPadding: 6
                    font: ZelFont.smallRegular
                    color: ZelColor.secondaryGrey
                    text: root.model.headerData(index, Qt.Horizontal)
                }
            }
        }

        // Row numbers, scrolled with the table.
        ListView {
            id: numbers
            y: root.headerHeight
            width: root.numbersWidth
            height: parent.height - root.headerHeight
            interactive: false
            clip: true
            model: root.model.keySequenceSize
            contentY: table.contentY
            delegate: ZelLabel {
                required property int index
                width: root.numbersWidth
                height: root.rowHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: ZelFont.smallRegular
                color: ZelColor.secondaryGrey
                text: root.model.headerData(index, Qt.Vertical)
            }
        }

        TableView {
            id: table
            objectName: "macroTable"
            x: root.numbersWidth
            y: root.headerHeight
            width: parent.width - root.numbersWidth
            height: parent.height - root.headerHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model
            columnWidthProvider: () => table.width / 2
            rowHeightProvider: () => root.rowHeight
            onWidthChanged: forceLayout()

            delegate: Rectangle {
                id: cell

                required property int row
                required property int column
                required property var display
                required property bool isUnclosed
                readonly property bool selected: row === root.model.selectedRow
                readonly property bool flagged: root.model.enableEventsCheck && isUnclosed

                color: {
                    if (flagged)
                        return selected ? ZelColor.mainSelected : ZelColor.warningBannerBackground
                    return selected ? ZelColor.defaultGrey : "transparent"
                }

                ZelLabel {
                    anchors.fill: parent
                    leftPadding: 6
                    verticalAlignment: Text.AlignVCenter
                    visible: !delayField.visible
                    text: cell.display
                    font: ZelFont.smallRegular
                    color: cell.flagged && cell.selected ? ZelColor.selected : ZelColor.mainBlack
                    elide: Text.ElideRight
                }

                MouseArea {
                    anchors.fill: parent
                    enabled: root.idle
                    onClicked: root.model.selectedRow = cell.row
                    onDoubleClicked: {
                        root.model.selectedRow = cell.row
                        if (cell.column !== MacroTableModel.Delay)
                            return
                        delayField.text = cell.display
                        delayField.visible = true
                        delayField.forceActiveFocus()
                        delayField.selectAll()
                    }
                }

                TextInput {
                    id: delayField
                    objectName: "delayField"
                    anchors.fill: parent
                    leftPadding: 6
                    verticalAlignment: TextInput.AlignVCenter
                    visible: false
                    font: ZelFont.smallRegular
                    color: ZelColor.mainBlack
                    selectByMouse: true
                    validator: IntValidator { bottom: 0; top: 60000 }
                    onAccepted: {
                        visible = false
                        root.model.setData(root.model.index(cell.row, cell.column), parseInt(text, 10), Qt.EditRole)
                    }
                    Keys.onEscapePressed: visible = false
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            visible = false
                    }
                }
            }

            T.ScrollBar.vertical: T.ScrollBar {
                width: 6
                visible: size < 1.0
                contentItem: Rectangle { radius: 3; color: ZelColor.itemGrey }
            }
        }
    }

    Row {
        id: toolBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        spacing: 8

        ZelMacroRecordingButton {
            id: recordButton
            objectName: "MacroRecordingSwitch"
            enabled: root.recordingAvailable || root.model.editing
            onClicked: {
                if (root.model.recording)
                    root.model.recording = false
                else if (root.model.editing)
                    root.model.editing = false
                else
                    root.model.recording = true
            }

            HoverHandler { id: recordHover }
            ZelToolTip {
                text: qsTr("You've run out of space on your device")
                visible: !recordButton.enabled && recordHover.hovered
            }
        }

        Item {
            width: toolBar.width - recordButton.width - tools.width - toolBar.spacing * 2
            height: 1
        }

        Row {
            id: tools
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter

            ZelIconButton {
                objectName: "MacroRecordingSwitch-2"
                source: "qrc:/macro/edit.svg"
                tooltip: qsTr("Edit")
                enabled: !root.model.recording && root.hasSelection
                onClicked: root.model.editing = true
            }
            ZelIconButton {
                objectName: "copyButton"
                source: "qrc:/macro/copy.svg"
                tooltip: qsTr("Copy")
                enabled: !root.model.editing && root.hasSelection && root.recordingAvailable
                onClicked: root.model.duplicate(root.model.selectedRow)
            }
            ZelIconButton {
                objectName: "deleteChoiceButton"
                source: "qrc:/macro/delete.svg"
                tooltip: qsTr("Delete Choice")
                enabled: !root.model.editing && root.hasSelection
                onClicked: root.model.remove(root.model.selectedRow)
            }
            ZelIconButton {
                objectName: "clearButton"
                source: "qrc:/macro/clear.svg"
                tooltip: qsTr("Clear")
                enabled: !root.model.editing
                onClicked: root.model.removeAll()
            }
        }
    }
}
