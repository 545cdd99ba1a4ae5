import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.platform 1.1 as Platform
import Global 1.0
import Controls 1.0
import Settings 1.0
import UtilsQt 1.0

// The Screen panel: the display's background pictures ("Main screen") and boot
// animations ("Boot"). A picked file is cropped in ZelCropDialog and handed to
// the feature, which converts it and writes it to the device.
Item {
    id: root
    objectName: "deviceDisplayPanel"

    enum Screen { Main, Boot }

    // The selected device's IDeviceDisplay, or null.
    required property QtObject feature
    property int mode: DeviceDisplayPanel.Screen.Main

    readonly property bool bootMode: mode === DeviceDisplayPanel.Screen.Boot
    readonly property var images: bootMode ? ImagesSettings.bootImages : ImagesSettings.backgroundImages
    readonly property string formatsText: qsTr("Image formats: JPG, JPEG, PNG, BMP") + (bootMode ? ", GIF" : "")
    readonly property string fileDialogTitle: qsTr("Please choose an image") + " " + (bootMode ? qsTr("or animation") : "")
    // The formats the text names, and no others: a display shows pixels, so
    // an outline picture (SVG) has no place here.
    readonly property var fileDialogFilters: [qsTr("Image files") + " (*.jpg *.jpeg *.png *.bmp"
                                              + (bootMode ? " *.gif)" : ")")]
    readonly property alias cropDialog: cropper
    readonly property alias fileDialogLoader: fileDialogs

    function openFileDialog() {
        QmlUtils.expectImage()
        fileDialogs.active = true
        fileDialogs.item.folder = PathsSettings.openingFolder(PathsSettings.ScreenImages)
        fileDialogs.item.open()
    }

    // The dialog closed: in the folder of the file accepted there, which the
    // next dialog opens in; "" for a dialog cancelled, which remembers nothing.
    function closeFileDialog(folder) {
        if (folder && folder.toString() !== "")
            PathsSettings.setFolder(PathsSettings.ScreenImages, folder)
        fileDialogs.active = false
    }

    // The dialog's accept path: only a file that decodes as a picture goes on
    // to the crop dialog, which shows that decoding; meanwhile the panel says
    // it is at work, and afterwards why a file was refused.
    readonly property alias pictureCheck: check

    function acceptFile(fileUrl) {
        check.check(fileUrl, bootMode)
    }

    onModeChanged: check.clearProblem()

    PictureCheck {
        id: check
        onAccepted: (file, animation) => {
            if (animation === root.bootMode)
                cropper.openCropper(file)
        }
    }

    function addImage(fileUrl, cropRect) {
        if (!feature)
            return
        if (bootMode) {
            if (cropRect === undefined)
                feature.addBootImage(fileUrl)
            else
                feature.addBootImage(fileUrl, cropRect)
        } else {
            if (cropRect === undefined)
                feature.addBackgroundImage(fileUrl)
            else
                feature.addBackgroundImage(fileUrl, cropRect)
        }
    }

    component PointingHand: MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        // 1. The two tabs, to the panel's edges.
        Row {
            objectName: "displayTabs"
            Layout.fillWidth: true
            Layout.leftMargin: -30
            Layout.rightMargin: -30
            Layout.topMargin: -30
            Layout.preferredHeight: 110

            ZelPanelTabButton {
                objectName: "mainScreenTab"
                width: root.width / 2 + 30
                height: 110
                text: qsTr("Main screen")
                selected: !root.bootMode
                onClicked: root.mode = DeviceDisplayPanel.Screen.Main

                PointingHand {}
            }
            ZelPanelTabButton {
                objectName: "bootTab"
                width: root.width / 2 + 30
                height: 110
                text: qsTr("Boot")
                selected: root.bootMode
                onClicked: root.mode = DeviceDisplayPanel.Screen.Boot

                PointingHand {}
            }
        }

        // 2. The boot animation belongs to the device, not to a profile.
        ZelWarningTooltip {
            objectName: "profileNote"
            text: qsTr("This function is applied regardless of profiles")
            visibleCondition: root.bootMode
            isGrayed: true
        }

        // 3. What files are taken.
        Text {
            objectName: "formatsLine"
            Layout.topMargin: root.bootMode ? 10 : 50
            text: root.formatsText
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }

        // 4. Add and default.
        Row {
            spacing: 9

            ZelAddImageButton {
                objectName: "addImageButton"
                onClicked: root.openFileDialog()
            }
            ZelDefaultImageButton {
                objectName: "defaultImageButton"
                selected: !root.bootMode && root.feature !== null && root.feature.defaultBackgroundImage === true
                tooltipText: root.bootMode ? qsTr("Default animation.")
                                           : qsTr("Default image. Status icons will\nbe shown only when it is set.")
                onClicked: {
                    if (root.bootMode)
                        root.feature.defaultBootImage = true
                    else
                        root.feature.defaultBackgroundImage = true
                }
            }
        }

        // 5. A picked file while the decoder reads it, and why it was refused.
        Row {
            objectName: "pictureCheckBusy"
            visible: check.busy
            spacing: 10

            ZelBusyIndicator {
                objectName: "pictureCheckIndicator"
                width: 30
                height: 30
                running: check.busy
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Opening the picture...")
                font: ZelFont.smallRegular
                color: ZelColor.secondaryGrey
            }
        }
        // The page's width at the most, whatever the banner would take.
        ZelWarningBanner {
            objectName: "pictureRefusal"
            Layout.fillWidth: true
            Layout.maximumWidth: parent.width
            visible: !check.busy && check.problem !== ""
            title: qsTr("This picture cannot be opened")
            description: check.problem
        }

        // 6. The pictures of the list.
        GridView {
            id: grid
            objectName: "imagesGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cellWidth: 122 + 9
            cellHeight: 74 + 12
            boundsBehavior: Flickable.StopAtBounds
            model: root.images
            ScrollBar.vertical: ScrollBar {
                policy: grid.contentHeight > grid.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            delegate: ZelImageButton {
                objectName: "imageButton_" + index
                source: modelData
                selected: !root.bootMode && root.feature !== null && root.feature.selectedBackgroundImage === index
                onSelectClicked: {
                    if (root.bootMode)
                        root.feature.selectBootImage(index)
                    else
                        root.feature.selectedBackgroundImage = index
                }
                onRemoveClicked: {
                    if (root.bootMode)
                        root.feature.removeBootImage(index)
                    else
                        root.feature.removeBackgroundImage(index)
                }
            }
        }
    }

    // 7. The file dialog exists only while it is used: the platform's where
    // there is one, else Qt's own.
    Loader {
        id: fileDialogs
        active: false
        sourceComponent: Platform.FileDialog {
            title: root.fileDialogTitle
            fileMode: Platform.FileDialog.OpenFile
            nameFilters: root.fileDialogFilters

            onAccepted: {
                const folderNow = folder
                const chosen = file
                root.closeFileDialog(folderNow)
                root.acceptFile(chosen)
            }
            onRejected: root.closeFileDialog("")
        }
    }

    // 8. Cropping, then the feature.
    ZelCropDialog {
        id: cropper
        objectName: "cropDialog"
        parent: Overlay.overlay
        displaySize: root.feature && root.feature.displaySize !== undefined ? root.feature.displaySize : Qt.size(150, 150)
        animated: root.bootMode
        onCropComplete: (rect) => root.addImage(sourceImage, rect)
        onCropSkipped: root.addImage(sourceImage)
    }
}
