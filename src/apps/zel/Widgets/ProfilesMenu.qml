import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import Qt.labs.platform 1.1 as Platform
import Global 1.0
import Controls 1.0
import Settings 1.0
import UtilsQt 1.0

// The software profiles, the leftmost column of the main window. Collapsed it
// shows the pictures only; hovered, or while anything in it is in use, it
// widens over the column beside it (transitionWidth).
Rectangle {
    id: root
    objectName: "profilesMenu"

    // The width of the column the menu covers when it expands.
    property real transitionWidth: 0
    // The platform's file dialogs; tests answer file requests through
    // answerFile() and closeFileRequest() instead.
    property bool useSystemFileDialogs: true

    readonly property int collapsedWidth: 90
    readonly property int rowHeight: 50
    readonly property int rowSpacing: 20
    readonly property int rowSpace: rowHeight + rowSpacing
    readonly property int autoScrollInterval: 50
    readonly property int autoScrollStep: 50
    readonly property int expandDuration: 500

    // What a file dialog is asked for.
    readonly property int fileNone: 0
    readonly property int fileImport: 1
    readonly property int fileExportOne: 2
    readonly property int fileExportAll: 3
    readonly property int fileImage: 4
    readonly property int fileApp: 5

    // Rows with their title being edited or their menu open.
    property int busyRows: 0
    // Rows that hold the keyboard focus (one at most, counted as they change).
    property int focusedRows: 0
    readonly property bool hasKeyboardFocus: focusedRows > 0 || plusButton.activeFocus
                                             || importButton.activeFocus || exportButton.activeFocus
    readonly property bool collapseAllowed: !(dialog !== null && dialog.visible) && fileRequest.kind === fileNone
                                            && busyRows === 0 && !hasKeyboardFocus
    readonly property bool expanded: hover.hovered || !collapseAllowed
    property real progress: expanded ? 1 : 0
    // Null until first opened.
    readonly property alias dialog: profileDialogLoader.item
    readonly property alias request: fileRequest
    readonly property alias pictureCheck: imageCheck
    readonly property alias list: flick
    readonly property int count: rows.count

    // The drag of a row: where it started and the row it would land on.
    property int dragFrom: -1
    property int dragTarget: -1

    width: collapsedWidth + transitionWidth * progress
    color: ZelColor.sideMenu0
    clip: true
    // Collapsed, the rows lie cut at the menu's edge on purpose (the window's
    // layout check reads this).
    readonly property bool foldsContent: true
    enabled: !ZelGlobals.macroRecordingOrEditing

    Behavior on progress {
        NumberAnimation { duration: root.expandDuration; easing.type: Easing.InOutQuad }
    }

    onCollapseAllowedChanged: ensureVisible(ProfilesModel.selectedProfile)
    onExpandedChanged: ensureVisible(ProfilesModel.selectedProfile)

    Connections {
        target: ProfilesModel
        function onSelectedProfileChanged() { root.ensureVisible(ProfilesModel.selectedProfile) }
        // An import is read and checked away from the interface; its refusal
        // is said once it has ended.
        function onImportFinished(imported) {
            if (!imported)
                root.showTransferFailure(root.fileImport)
        }
    }

    Binding {
        target: ZelGlobals
        property: "profileEditingEnabled"
        value: root.busyRows > 0
        restoreMode: Binding.RestoreBindingOrValue
    }
    Binding {
        target: ZelGlobals
        property: "profileMenuHasTabFocus"
        value: root.hasKeyboardFocus
        restoreMode: Binding.RestoreBindingOrValue
    }

    function rowTitle(row) {
        const item = rows.itemAt(row)
        return item ? item.profileTitle : ""
    }

    // A title as a file name: characters that would name another folder or
    // that file systems refuse become "_".
    function fileNameOf(title) {
        return title.replace(/[\\/:*?"<>|\x00-\x1f]/g, "_").replace(/^\.+/, "_")
    }

    // The list's place of row i while another row is dragged.
    function slotOf(i) {
        if (dragFrom < 0 || i === dragFrom)
            return i
        if (dragFrom < dragTarget && i > dragFrom && i <= dragTarget)
            return i - 1
        if (dragTarget < dragFrom && i >= dragTarget && i < dragFrom)
            return i + 1
        return i
    }

    function clampRow(i) {
        return Math.max(0, Math.min(count - 1, i))
    }

    function ensureVisible(row) {
        if (row < 0 || flick.height <= 0)
            return
        const top = row * rowSpace
        const bottom = top + rowHeight
        if (top < flick.contentY)
            flick.contentY = top
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(bottom - flick.height, Math.max(0, flick.contentHeight - flick.height))
    }

    function startDrag(row) {
        dragFrom = row
        dragTarget = row
    }

    function moveDrag(button) {
        dragTarget = clampRow(Math.floor((button.dragY + rowHeight / 2 + rowSpacing / 2) / rowSpace))
        autoScroll.direction = scrollDirection(button)
    }

    // -1 near the top, 1 near the bottom, else 0.
    function scrollDirection(button) {
        const top = flick.contentY
        const bottom = flick.contentY + flick.height
        const y = button.dragY
        if (y >= top - (2 * rowSpace + rowSpacing) && y <= top + rowSpace / 2 && flick.contentY > 0)
            return -1
        const lowest = flick.contentHeight - flick.height
        if (y + rowHeight >= bottom - rowSpace / 2 && y + rowHeight <= bottom + rowHeight && flick.contentY < lowest)
            return 1
        return 0
    }

    function finishDrag() {
        autoScroll.direction = 0
        const from = dragFrom
        const to = dragTarget
        dragFrom = -1
        dragTarget = -1
        if (from >= 0 && to >= 0)
            ProfilesModel.moveProfile(from, to)
        ensureVisible(to)
    }

    function openDialog(mode, row) {
        profileDialogLoader.active = true
        profileDialogLoader.item.openWith(mode, row)
    }

    function requestFile(kind, row, onChosen) {
        fileRequest.row = row
        fileRequest.onChosen = onChosen || null
        fileRequest.kind = kind
        if (kind === fileImage)
            QmlUtils.expectImage()
        if (useSystemFileDialogs) {
            fileDialogs.active = true
            fileDialogs.item.open()
            // Only once open: Qt's own dialog, where the desktop offers none,
            // drops a file proposed before it shows.
            if (fileRequest.suggestedFile.toString() !== "")
                fileDialogs.item.currentFile = fileRequest.suggestedFile
        }
    }

    // The file accepted in the dialog.
    function answerFile(file) {
        const kind = fileRequest.kind
        let ok = true
        switch (kind) {
        case fileImport:
            ok = ProfilesModel.startImport(file)
            break
        case fileExportOne:
            ok = ProfilesModel.exportProfile(file, fileRequest.row)
            break
        case fileExportAll:
            ok = ProfilesModel.exportAllProfiles(file)
            break
        case fileImage:
            // Handed on once the decoding process has taken it for a picture.
            imageCheck.onChosen = fileRequest.onChosen
            imageCheck.check(file, false)
            break
        case fileApp:
            if (dialog !== null)
                dialog.linkApp(file)
            break
        }
        if (!ok)
            showTransferFailure(kind)
    }

    function showTransferFailure(kind) {
        failurePopup.operation = kind === fileImport ? qsTr("import") : qsTr("export")
        failurePopup.reason = kind === fileImport && typeof ProfilesModel.importFailure === "string"
                              ? ProfilesModel.importFailure : ""
        failurePopup.open()
    }

    // The dialog closed: in the folder of the file accepted there, which the
    // next dialog of the kind opens in; "" for a dialog cancelled, which
    // remembers nothing.
    function closeFileRequest(folder) {
        if (fileRequest.pathType >= 0 && folder.toString() !== "")
            PathsSettings.setFolder(fileRequest.pathType, folder)
        fileRequest.kind = fileNone
        fileRequest.onChosen = null
        fileDialogs.active = false
    }

    // A picked picture while the decoder reads it (the window busy after a
    // moment), and why it was refused.
    PictureCheck {
        id: imageCheck

        property var onChosen: null

        onAccepted: (file) => {
            const chosen = onChosen
            onChosen = null
            if (chosen)
                chosen(file)
        }
        onBusyChanged: busy ? imageBusy.open() : imageBusy.close()
        onProblemChanged: {
            if (problem === "")
                return
            onChosen = null
            imageRefusal.open()
        }
    }

    ZelBusyIndicatorOverlay {
        id: imageBusy
        objectName: "profileImageBusy"
        text: qsTranslate("DeviceDisplayPanel", "Opening the picture...")
    }

    ZelPopup {
        id: imageRefusal
        objectName: "profileImageRefusal"

        parent: Overlay.overlay
        headerText: qsTr("This picture cannot be opened")
        bodyText: imageCheck.problem
    }

    QtObject {
        id: fileRequest

        property int kind: root.fileNone
        property int row: -1
        property var onChosen: null

        readonly property bool saving: kind === root.fileExportOne || kind === root.fileExportAll
        readonly property string title: {
            switch (kind) {
            case root.fileImport: return qsTr("Select file to import")
            case root.fileExportOne:
            case root.fileExportAll: return qsTr("Select file to export")
            case root.fileImage: return qsTr("Please choose an image")
            case root.fileApp: return qsTr("Please choose an app")
            }
            return ""
        }
        readonly property var nameFilters: {
            switch (kind) {
            // What the picture decoder takes; vector pictures from outside are not drawn.
            case root.fileImage: return [qsTr("Image files") + " (*.jpg *.jpeg *.png *.webp *.gif)"]
            case root.fileApp: return [AppsModel.linkNameFilter()]
            case root.fileNone: return []
            }
            return [qsTr("ZEL profile files") + " (*.vorlanprofile)"]
        }
        readonly property int pathType: {
            switch (kind) {
            case root.fileImage: return PathsSettings.ProfilesImages
            case root.fileApp: return PathsSettings.ProfilesAppLinks
            case root.fileNone: return -1
            }
            return PathsSettings.ProfilesExportImport
        }
        readonly property string defaultName: {
            if (kind === root.fileExportAll)
                return "Vorlan_profiles"
            if (kind === root.fileExportOne)
                return root.fileNameOf(root.rowTitle(row))
            return ""
        }
        // Where the dialog opens, and the file it proposes (a title may hold
        // characters that mean something in a URL, such as "#").
        readonly property url folder: kind === root.fileNone ? "" : PathsSettings.openingFolder(pathType)
        readonly property url suggestedFile: {
            if (defaultName === "")
                return ""
            return folder.toString().replace(/\/$/, "") + "/" + encodeURIComponent(defaultName)
        }
    }

    // Hovered while the pointer is over the menu or anything in it. The window
    // keeps this state itself and ends it whenever the pointer leaves, also
    // straight after a click; a hover handler stops hearing of the pointer at
    // a release until it moves over the menu again, and so could stay hovered
    // with the pointer long gone.
    MouseArea {
        id: hover

        readonly property bool hovered: containsMouse

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton

        FocusScope {
            id: menuScope
            anchors.fill: parent

            // The product logo, its mark at the end: collapsed, only the mark shows.
            Item {
                x: 15 + 20 * root.progress
                y: 20
                width: Math.max(0, Math.min(logo.width + logo.x, root.width - x))
                height: 30
                clip: true

                Image {
                    id: logo
                    x: -125 * (1 - root.progress)
                    width: 154
                    height: 30
                    sourceSize: Qt.size(308, 60)
                    source: "qrc:/logo.svg"
                }
            }

            Item {
                id: header
                x: 35
                y: 70
                width: root.width - x - 20
                height: 30
                visible: root.progress > 0.4

                ZelLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Profiles")
                    font: ZelFont.largeBold
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6

                    ZelIconButton {
                        id: importButton
                        objectName: "profilesImport"
                        width: 26
                        height: 26
                        source: "qrc:/import.svg"
                        tooltip: qsTr("Import profiles")
                        focusPolicy: Qt.TabFocus
                        // One import at a time.
                        enabled: ProfilesModel.importing !== true
                        onClicked: root.requestFile(root.fileImport, -1)
                    }
                    ZelIconButton {
                        id: exportButton
                        objectName: "profilesExport"
                        width: 26
                        height: 26
                        source: "qrc:/export.svg"
                        tooltip: qsTr("Export profiles")
                        focusPolicy: Qt.TabFocus
                        onClicked: root.requestFile(root.fileExportAll, -1)
                    }
                }
            }

            ZelPlusButton {
                id: plusButton
                objectName: "profilesAdd"
                x: 28
                y: 112
                width: 40
                height: 40
                focusPolicy: Qt.TabFocus
                onClicked: root.openDialog(ZelProfileDialog.Mode.Create, -1)
            }

            Flickable {
                id: flick
                objectName: "profilesList"
                y: 172
                width: root.width
                height: parent.height - y
                contentWidth: width
                contentHeight: Math.max(0, root.count * root.rowSpace - root.rowSpacing) + root.rowSpacing
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ScrollBar.vertical: ScrollBar {
                    policy: root.expanded && flick.contentHeight > flick.height ? ScrollBar.AlwaysOn
                                                                                : ScrollBar.AlwaysOff
                }

                Item {
                    width: flick.width
                    height: flick.contentHeight

                    Repeater {
                        id: rows
                        model: ProfilesModel

                        // A row's button is made the first time the row comes
                        // into view (and then kept): with many profiles, start-up
                        // makes and decodes only the rows on screen.
                        delegate: Item {
                            id: slot

                            required property int index
                            required property var model
                            readonly property string profileTitle: model.title
                            readonly property real slotY: root.slotOf(index) * root.rowSpace
                            readonly property bool inView: slotY + root.rowHeight >= flick.contentY - root.rowSpace
                                                           && slotY <= flick.contentY + flick.height + root.rowSpace
                            property bool shown: false

                            onInViewChanged: if (inView) shown = true
                            Component.onCompleted: shown = inView

                            Loader {
                                active: slot.shown
                                sourceComponent: ZelProfileButton {
                                    id: button

                                    readonly property int index: slot.index
                                    readonly property var model: slot.model
                                    readonly property bool busy: titleEditing || menuOpen

                                    objectName: "profileButton" + index
                                    x: 4
                                    width: flick.width - 8 - (flick.ScrollBar.vertical.visible ? 8 : 0)
                                    height: root.rowHeight
                                    y: dragActive ? dragY : root.slotOf(index) * root.rowSpace
                                    z: dragActive ? 2 : 1
                                    removeAllowed: rows.count > 1
                                    highlighted: index === ProfilesModel.selectedProfile
                                    dragMinY: 0
                                    dragMaxY: (rows.count - 1) * root.rowSpace

                                    Behavior on y {
                                        enabled: !button.dragActive && root.dragFrom >= 0
                                        NumberAnimation { duration: 120 }
                                    }

                                    Multibinding {
                                        MultibindingItem { object: button.model; property: "picture" }
                                        MultibindingItem { object: button; property: "profilePicture" }
                                    }
                                    Multibinding {
                                        MultibindingItem { object: button.model; property: "title" }
                                        MultibindingItem { object: button; property: "profileTitle" }
                                    }

                                    onBusyChanged: root.busyRows += busy ? 1 : -1
                                    onHasTabFocusItemsChanged: root.focusedRows += hasTabFocusItems ? 1 : -1
                                    Component.onDestruction: {
                                        if (busy)
                                            root.busyRows -= 1
                                        if (hasTabFocusItems)
                                            root.focusedRows -= 1
                                    }

                                    onClicked: ProfilesModel.selectedProfile = index
                                    onImageRequested: root.requestFile(root.fileImage, index, function(file) {
                                        button.profilePicture = file
                                    })
                                    onEditTriggered: root.openDialog(ZelProfileDialog.Mode.Edit, index)
                                    onDuplicateTriggered: root.openDialog(ZelProfileDialog.Mode.Duplicate, index)
                                    onExportTriggered: root.requestFile(root.fileExportOne, index)
                                    onRemoveTriggered: root.openDialog(ZelProfileDialog.Mode.Remove, index)
                                    onDragPressed: root.startDrag(index)
                                    onDragMoved: root.moveDrag(button)
                                    onDragReleased: root.finishDrag()
                                    onDragCanceled: root.finishDrag()
                                    onDragActiveChanged: autoScroll.dragged = dragActive ? button : null
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Scrolls the list while a dragged row is held near its top or bottom.
    Timer {
        id: autoScroll

        property int direction: 0
        property var dragged: null

        interval: root.autoScrollInterval
        repeat: true
        running: direction !== 0 && dragged !== null
        onTriggered: {
            const lowest = Math.max(0, flick.contentHeight - flick.height)
            const before = flick.contentY
            flick.contentY = Math.max(0, Math.min(lowest, before + direction * root.autoScrollStep))
            const moved = flick.contentY - before
            if (moved === 0) {
                direction = 0
                return
            }
            dragged.dragY = Math.max(dragged.dragMinY, Math.min(dragged.dragMaxY, dragged.dragY + moved))
            const edge = direction < 0 ? flick.contentY + root.autoScrollStep
                                       : flick.contentY + flick.height - root.autoScrollStep
            root.dragTarget = root.clampRow(Math.floor(edge / root.rowSpace))
        }
    }

    // Made when first opened, then kept: most sessions never open it.
    Loader {
        id: profileDialogLoader

        active: false
        sourceComponent: ZelProfileDialog {
            objectName: "profileDialog"
            parent: Overlay.overlay

            onApplied: {
                switch (mode) {
                case ZelProfileDialog.Mode.Create:
                    ProfilesModel.createProfile(info)
                    break
                case ZelProfileDialog.Mode.Duplicate:
                    ProfilesModel.duplicateProfile(profileIndex, info)
                    break
                case ZelProfileDialog.Mode.Remove:
                    ProfilesModel.removeProfile(profileIndex)
                    break
                }
            }
            onImageRequested: root.requestFile(root.fileImage, -1, function(file) {
                root.dialog.setChosenImage(file)
            })
            onAppFileRequested: root.requestFile(root.fileApp, -1)
        }
    }

    ZelPopup {
        id: failurePopup
        objectName: "profilesTransferFailure"

        property string operation
        // Why an import was refused, where the controller says.
        property string reason

        parent: Overlay.overlay
        headerText: qsTr("Your help is needed!")
        bodyText: qsTr("Failed to %1 profiles. Please check the file and try again.").arg(operation)
                  + (reason !== "" ? "\n\n" + reason : "")
    }

    // The platform's file dialog exists only while it is used.
    Loader {
        id: fileDialogs

        active: false
        sourceComponent: Platform.FileDialog {
            title: fileRequest.title
            fileMode: fileRequest.saving ? Platform.FileDialog.SaveFile : Platform.FileDialog.OpenFile
            nameFilters: fileRequest.nameFilters
            defaultSuffix: fileRequest.saving ? "vorlanprofile" : ""
            folder: fileRequest.folder

            onAccepted: {
                const folderNow = folder
                root.answerFile(file)
                root.closeFileRequest(folderNow)
            }
            onRejected: root.closeFileRequest("")
        }
    }
}
