import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Qt.labs.platform 1.1 as Platform
import Global 1.0
import UtilsQt 1.0

// Picks a colour through numbers, a colour field or the favourite colours,
// or chooses "random" where the caller allows it.
ZelDialogBase {
    id: root

    property color currentColor: "red"
    property bool isRandom: false
    property bool randomColorAvailable: false
    // The favourite colours: rows with a writable `color` role, plus
    // restoreColor(index), importColors(url) and exportColors(url).
    property var favoriteColorsModel: null
    // Remembers the folder of the import and export file dialogs
    // (openingFolder(type), setFolder(type, url)); without it they start in
    // the documents folder.
    property QtObject pathsSettings: null
    // The folder kind of the favourite colours' files.
    readonly property int favoriteColorsPathType: 0
    // While set, a click on a favourite stores the picked colour there.
    property bool addMode: false

    // A dialog keeps its size where a small screen scales the window down:
    // on a window too short for all of it, the colour field gives up height
    // (to half its own at the most), so that the buttons stay on the card.
    readonly property real windowMargin: 8
    property real areaHeight: area.implicitHeight

    function fitArea() {
        const window = T.Overlay.overlay ? T.Overlay.overlay.height : 0
        if (window <= 0)
            return
        const others = contentItem.implicitHeight - areaHeight
        const room = window - topPadding - bottomPadding - others - 2 * windowMargin
        const fitted = Math.max(area.implicitHeight / 2, Math.min(area.implicitHeight, Math.floor(room)))
        if (fitted !== areaHeight) {
            areaHeight = fitted
            contentItem.scheduleHeight()
        }
    }

    width: 400
    onClosed: addMode = false
    onAboutToShow: fitArea()

    Connections {
        target: root.contentItem
        function onImplicitHeightChanged() { root.fitArea() }
    }
    Connections {
        target: root.T.Overlay.overlay
        function onHeightChanged() { root.fitArea() }
    }

    function storeFavorite(cell) {
        cell.color = area.color
        addMode = false
    }

    // Where the file dialogs open, and the folder of the proposed export: the
    // remembered folder while it is there, else the documents folder while
    // that is there, else the home folder (a fresh home may have no
    // documents folder).
    function favoritesFolder() {
        return pathsSettings ? pathsSettings.openingFolder(favoriteColorsPathType)
                             : QmlUtils.existingFolderOrHome(Platform.StandardPaths.writableLocation(
                                                                 Platform.StandardPaths.DocumentsLocation))
    }

    function rememberFolder(folder) {
        if (pathsSettings)
            pathsSettings.setFolder(favoriteColorsPathType, folder)
    }

    function showFailure(operation) {
        failurePopup.operation = operation
        failurePopup.open()
    }

    // The name of a file as its folder lists it (a URL keeps a per cent sign
    // and a few other characters encoded).
    function fileNameOf(file) {
        const name = String(file).replace(/^.*\//, "")
        try {
            return decodeURIComponent(name)
        } catch (error) {
            return name
        }
    }

    // The file accepted in a file dialog: the colours written there or read
    // from there; a failure is said, and so is an export written.
    function transferFile(exporting, file) {
        const ok = exporting ? favoriteColorsModel.exportColors(file) : favoriteColorsModel.importColors(file)
        if (!ok) {
            showFailure(exporting ? qsTr("export") : qsTr("import"))
        } else if (exporting) {
            exportedPopup.fileName = fileNameOf(file)
            exportedPopup.open()
        }
    }

    contentItem: DialogColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Color Picker")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "colorPickerClose"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }

        Row {
            visible: root.randomColorAvailable
            spacing: 24

            ZelRadioButton {
                objectName: "randomColors"
                text: qsTr("Rainbow Colors")
                checked: root.isRandom
                onToggled: root.isRandom = true
            }
            ZelRadioButton {
                objectName: "customColor"
                text: qsTr("Customized Color")
                checked: !root.isRandom
                onToggled: root.isRandom = false
            }
        }

        ZelRgbField {
            id: rgbField
            objectName: "rgbField"
            enabled: !root.isRandom
            color: root.currentColor
            onEdited: root.currentColor = newColor

            DisabledVis { desaturation: 0.85 }
        }

        ZelColorPickerArea {
            id: area
            objectName: "colorArea"
            Layout.fillWidth: true
            Layout.preferredHeight: root.areaHeight
            enabled: !root.isRandom
            color: root.currentColor
            onEdited: root.currentColor = newColor

            DisabledVis { desaturation: 0.85 }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Item {
                implicitWidth: 30
                implicitHeight: 20

                Rectangle {
                    anchors.fill: parent
                    radius: 2
                    color: root.currentColor
                    visible: !root.isRandom
                }
                Image {
                    anchors.fill: parent
                    source: "qrc:/rainbow.svg"
                    visible: root.isRandom
                }
            }
            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Color Preview")
                font: ZelFont.mediumRegular
                wrapMode: Text.WordWrap
            }
            ZelButton {
                objectName: "addToFavorite"
                enabled: !root.isRandom
                text: root.addMode ? qsTr("Cancel") : qsTr("Add to Favorite")
                highlighted: root.addMode
                onClicked: root.addMode = !root.addMode
            }
        }

        ZelLabel {
            Layout.alignment: Qt.AlignRight
            visible: root.addMode
            text: qsTr("Please choose a cell")
            color: ZelColor.mainSelected
        }

        ZelLabel {
            enabled: !root.isRandom
            text: qsTr("Favorite Colors")
            font: ZelFont.mediumBold
        }

        Grid {
            id: favorites
            objectName: "favorites"
            enabled: !root.isRandom
            columns: 10
            rows: 5
            columnSpacing: 11
            rowSpacing: 10

            Repeater {
                objectName: "favoriteCells"
                model: root.favoriteColorsModel

                ZelColorButton {
                    buttonColor: model.color
                    text: root.addMode && hovered ? "+" : ""
                    onClicked: {
                        if (root.addMode)
                            root.storeFavorite(model)
                        else
                            root.currentColor = model.color
                    }
                    onRightClicked: {
                        if (root.addMode)
                            root.storeFavorite(model)
                        else
                            root.favoriteColorsModel.restoreColor(index)
                    }
                }
            }

            DisabledVis { desaturation: 0.85 }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            ZelIconButton {
                implicitWidth: 35
                implicitHeight: 35
                source: "qrc:/import.svg"
                scale: 1.4
                tooltip: qsTr("Import favorite colors")
                enabled: root.favoriteColorsModel !== null
                onClicked: importWarning.open()
            }
            ZelIconButton {
                objectName: "favoritesExport"
                implicitWidth: 35
                implicitHeight: 35
                source: "qrc:/export.svg"
                scale: 1.4
                tooltip: qsTr("Export favorite colors")
                enabled: root.favoriteColorsModel !== null
                onClicked: fileDialogs.openDialog(true)
            }
            Item {
                Layout.fillWidth: true
            }
            ZelButton {
                objectName: "colorPickerOk"
                text: qsTr("Ok")
                highlighted: true
                onClicked: root.accept()
            }
        }
    }

    ZelPopup {
        id: importWarning
        objectName: "favoritesImportWarning"
        parent: root.parent
        headerText: qsTr("Import warning!")
        bodyText: qsTr("Please note that the imported colors will overwrite the existing ones. Do you want to proceed?")
        acceptText: qsTr("Yes")
        enableCancelButton: true
        onAccepted: fileDialogs.openDialog(false)
    }

    ZelPopup {
        id: failurePopup
        objectName: "favoritesTransferFailure"

        property string operation

        parent: root.parent
        headerText: qsTr("Your help is needed!")
        bodyText: qsTr("Failed to %1 favorite colors. Please check the file and try again.").arg(operation)
    }

    ZelPopup {
        id: exportedPopup
        objectName: "favoritesExported"

        property string fileName

        parent: root.parent
        headerText: qsTr("Favorite colors exported")
        bodyText: qsTr("The favorite colors were written to \"%1\".").arg(fileName)
    }

    // The platform file dialog exists only while it is used.
    Loader {
        id: fileDialogs

        property bool exporting: false

        // A new dialog each time: an import must not propose the last export's file.
        function openDialog(forExport) {
            active = false
            exporting = forExport
            active = true
            item.open()
            // Only once open: Qt's own dialog, where the desktop offers none,
            // drops a file proposed before it shows.
            if (forExport)
                item.currentFile = String(root.favoritesFolder()).replace(/\/$/, "") + "/"
                                   + encodeURIComponent("Vorlan " + qsTr("Favorite Colors"))
        }

        active: false
        sourceComponent: Platform.FileDialog {
            title: fileDialogs.exporting ? qsTr("Select file to export") : qsTr("Select file to import")
            fileMode: fileDialogs.exporting ? Platform.FileDialog.SaveFile : Platform.FileDialog.OpenFile
            nameFilters: [qsTr("ZEL favorite colors files") + " (*.vorlancolors)"]
            defaultSuffix: "vorlancolors"
            folder: root.favoritesFolder()

            onAccepted: {
                root.rememberFolder(folder)
                root.transferFile(fileDialogs.exporting, file)
            }
            // Cancelled: nothing remembered.
        }
    }
}
