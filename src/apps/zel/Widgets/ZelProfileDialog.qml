import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0
import QmlTools 1.0

// Creates, edits, duplicates or removes a software profile.
//
// profileImage, profileTitle, appEnabled and appList mirror the roles of the
// row at profileIndex in both directions (the proxy stays at its index when
// rows move). The programs being edited live in AppsModel while the dialog is
// open. The owner answers imageRequested() and appFileRequested() with its
// file dialogs and hands the chosen file to setChosenImage() or linkApp().
ZelDialogBase {
    id: root

    enum Mode { Create, Edit, Duplicate, Remove }

    property int mode: ZelProfileDialog.Mode.Create
    property int profileIndex: -1
    property url profileImage
    property string profileTitle
    property bool appEnabled: true
    property var appList: []

    // The picture shown, which becomes the profile's on accept.
    property url shownPicture
    readonly property string enteredName: nameField.text.trim()
    readonly property bool removing: mode === ZelProfileDialog.Mode.Remove
    // More programs cannot be linked to one profile.
    readonly property int maxLinkedApps: 3
    readonly property int nameMaxLength: 40

    signal applied(var info)
    signal imageRequested()
    signal appFileRequested()

    width: 390
    height: removing ? 230 : 480 + (waylandNotice.visible ? waylandNotice.height + waylandNotice.Layout.bottomMargin : 0)
    padding: 20
    topPadding: removing ? 14 : 20
    bottomPadding: removing ? 12 : 20
    leftPadding: 24
    rightPadding: 24
    closePolicy: Popup.CloseOnEscape

    function openWith(newMode, index) {
        mode = newMode
        profileIndex = index
        open()
    }

    function setChosenImage(file) {
        shownPicture = file
    }

    // Whether anything was changed since the dialog opened.
    function hasChanges() {
        return !AppsModel.compareLists(appList)
               || linkSwitch.checked !== appEnabled
               || shownPicture.toString() !== profileImage.toString()
               || enteredName !== profileTitle
    }

    function cancel() {
        if (hasChanges())
            discardQuestion.open()
        else
            close()
    }

    function acceptChanges() {
        switch (mode) {
        case ZelProfileDialog.Mode.Edit:
            profileImage = shownPicture
            profileTitle = enteredName
            appList = AppsModel.appList
            appEnabled = linkSwitch.checked
            break
        case ZelProfileDialog.Mode.Create:
        case ZelProfileDialog.Mode.Duplicate: {
            const info = ProfilesModel.createProfileInfo(true)
            info.title = enteredName
            info.picture = shownPicture.toString()
            info.appList = AppsModel.appList
            info.appEnabled = linkSwitch.checked
            applied(info)
            break
        }
        case ZelProfileDialog.Mode.Remove:
            applied(null)
            break
        }
        close()
    }

    // The checks of a program the user picked to link, in order; the popup
    // says why one is refused.
    function linkApp(file) {
        const url = file.toString()
        if (!AppsModel.isLinkableApplication(file)) {
            message.show(qsTr("Failed to link the executable. The file doesn't contain a valid path to the installation folder."))
            return
        }
        const linkedName = AppsModel.getAppNameIfExists(file)
        if (linkedName !== "") {
            message.show(qsTr("%1 is already connected to this profile.")
                         .arg("<b>" + ZelGlobals.escapeMarkup(linkedName) + "</b>"))
            return
        }
        const skipped = mode === ZelProfileDialog.Mode.Create || mode === ZelProfileDialog.Mode.Duplicate
                        ? -1 : profileIndex
        const owner = ProfilesModel.appProfile(file, skipped)
        if (owner.length === 2) {
            moveQuestion.file = file
            moveQuestion.otherTitle = owner[0]
            moveQuestion.appName = owner[1]
            moveQuestion.open()
            return
        }
        AppsModel.append(file)
    }

    onAboutToShow: {
        linkSwitch.checked = mode === ZelProfileDialog.Mode.Create ? true : appEnabled
        switch (mode) {
        case ZelProfileDialog.Mode.Create: {
            const info = ProfilesModel.createProfileInfo()
            shownPicture = info.picture
            nameField.text = info.title
            AppsModel.appList = []
            break
        }
        case ZelProfileDialog.Mode.Duplicate:
            shownPicture = profileImage
            nameField.text = profileTitle + qsTr("(Copy)")
            AppsModel.appList = []
            break
        default:
            shownPicture = profileImage
            nameField.text = profileTitle
            AppsModel.appList = appList
            break
        }
    }
    onOpened: {
        if (nameField.visible)
            nameField.forceActiveFocus()
        else
            okButton.forceActiveFocus()
    }

    // Names inside the proxy resolve to its own keys first, so the model is
    // reached through an id.
    readonly property var profilesModel: ProfilesModel

    ListModelItemProxy {
        id: row
        model: root.profilesModel
        index: root.profileIndex
        keepIndexTrack: false
    }
    Multibinding {
        MultibindingItem { object: row; property: "picture" }
        MultibindingItem { object: root; property: "profileImage" }
    }
    Multibinding {
        MultibindingItem { object: row; property: "title" }
        MultibindingItem { object: root; property: "profileTitle" }
    }
    Multibinding {
        MultibindingItem { object: row; property: "appEnabled" }
        MultibindingItem { object: root; property: "appEnabled" }
    }
    Multibinding {
        MultibindingItem { object: row; property: "appList" }
        MultibindingItem { object: root; property: "appList" }
    }

    // The selected device changing takes the dialog away.
    Connections {
        target: typeof DevicesListModel !== "undefined" ? DevicesListModel : null
        ignoreUnknownSignals: true
        function onSelectedDeviceChanged() { root.close() }
    }

    contentItem: ColumnLayout {
        spacing: root.removing ? 6 : 12

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                objectName: "profileDialogTitle"
                Layout.fillWidth: true
                text: [qsTr("Add new profile"), qsTr("Edit profile"), qsTr("Duplicate profile"),
                       qsTr("Delete profile")][root.mode]
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "profileDialogClose"
                buttonType: IconButton.Type.Close
                onClicked: root.cancel()
            }
        }

        ZelProfileImage {
            objectName: "profileDialogImage"
            Layout.alignment: Qt.AlignHCenter
            size: root.removing ? 60 : 75
            source: root.shownPicture
            showEditButton: !root.removing
            onImageRequested: root.imageRequested()
        }

        ZelTextField {
            id: nameField
            objectName: "profileDialogName"
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            visible: !root.removing
            maximumLength: root.nameMaxLength
            font: ZelFont.mediumRegular
            Keys.onReturnPressed: if (okButton.enabled) root.acceptChanges()
        }
        ZelLabel {
            objectName: "profileDialogNameWarning"
            visible: !root.removing && root.enteredName === ""
            text: qsTr("The profile name cannot be empty!")
            color: ZelColor.mainSelected
        }

        ZelLabel {
            objectName: "profileDialogRemoveQuestion"
            Layout.fillWidth: true
            visible: root.removing
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            font: ZelFont.mediumRegular
            text: qsTr("Are you sure you want to remove the profile %1?")
                  .arg("<b>" + ZelGlobals.escapeMarkup(root.profileTitle) + "</b>")
        }
        ZelLabel {
            Layout.fillWidth: true
            visible: root.removing
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("This action cannot be undone.")
            color: ZelColor.secondaryGrey
        }

        // The programs that select this profile when they come to the front.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.removing
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.bottomMargin: 4

                ZelLabel {
                    Layout.fillWidth: true
                    text: qsTr("Linked Applications")
                    font: ZelFont.mediumBold
                }
                ZelSwitch {
                    id: linkSwitch
                    objectName: "profileDialogLinkSwitch"
                }
            }
            // XWayland sees no native Wayland program come to the front.
            ZelSessionNotice {
                id: waylandNotice
                objectName: "profileDialogWaylandNotice"
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                visible: DesktopSession.wayland
                text: qsTr("On Wayland, only XWayland programs (most games) switch profiles.")
            }

            Repeater {
                id: apps
                model: AppsModel
                delegate: ZelLinkedAppButton {
                    required property var model
                    required property int index

                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    source: model.icon
                    name: model.name
                    path: model.path
                    exists: model.exists
                    profileName: root.enteredName
                    appLinkEnabled: linkSwitch.checked
                    onDeleteCurrentLink: AppsModel.remove(index)
                }
            }

            ItemDelegate {
                id: addRow
                objectName: "profileDialogAddApp"
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                visible: apps.count < root.maxLinkedApps
                enabled: linkSwitch.checked
                // A stop of Tab as the dialog's other buttons are (a delegate takes none).
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                background: Rectangle {
                    radius: 4
                    color: addRow.hovered ? ZelColor.itemBackgroundHovered : "transparent"
                }
                contentItem: Row {
                    spacing: 10
                    TintedImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        sourceSize: Qt.size(40, 40)
                        source: "qrc:/add.svg"
                        color: addRow.hovered ? ZelColor.mainSelected : ZelColor.itemGrey
                    }
                    ZelLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Add")
                        font: ZelFont.mediumRegular
                    }
                }
                onClicked: root.appFileRequested()
            }
            Item {
                Layout.fillHeight: true
            }
        }

    }

    // The buttons stay at the bottom, whatever the body holds.
    footer: Item {
        implicitHeight: root.removing ? 40 : 52

        RowLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            spacing: 15

            ZelButton {
                id: okButton
                objectName: "profileDialogOk"
                text: root.removing ? qsTr("Remove") : qsTr("Ok")
                highlighted: true
                enabled: root.removing || root.enteredName !== ""
                onClicked: root.acceptChanges()
            }
            ZelButton {
                objectName: "profileDialogCancel"
                text: qsTr("Cancel")
                onClicked: root.cancel()
            }
        }
    }

    ZelPopup {
        id: discardQuestion
        objectName: "profileDialogDiscardQuestion"
        parent: Overlay.overlay
        headerText: qsTr("Message")
        bodyText: qsTr("There are unsaved changes. Do you want to quit and discard them?")
        acceptText: qsTr("Yes")
        rejectText: qsTr("No")
        enableCancelButton: true
        onAccepted: root.close()
    }

    ZelPopup {
        id: message
        objectName: "profileDialogMessage"

        function show(text) {
            bodyText = text
            open()
        }

        parent: Overlay.overlay
        headerText: qsTr("Message")
        bodyText: ""
        bodyFormat: Text.StyledText
    }

    ZelPopup {
        id: moveQuestion
        objectName: "profileDialogMoveQuestion"

        property url file
        property string otherTitle
        property string appName

        parent: Overlay.overlay
        headerText: qsTr("Message")
        bodyText: qsTr("\"%1\" is already connected to profile %2 Do you want to assign it to this profile instead?")
                  .arg(ZelGlobals.escapeMarkup(appName)).arg("<b>" + ZelGlobals.escapeMarkup(otherTitle) + "</b>.<br>")
        bodyFormat: Text.StyledText
        acceptText: qsTr("Yes")
        rejectText: qsTr("No")
        enableCancelButton: true
        onAccepted: {
            ProfilesModel.removeLinkedApp(otherTitle, file)
            AppsModel.append(file)
        }
    }
}
