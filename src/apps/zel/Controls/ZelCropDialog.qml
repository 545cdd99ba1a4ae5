import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import UtilsQt 1.0

// Crops a picked picture for a device display: the crop rectangle sits over
// the picture, can be moved anywhere in the image area and resized by its
// corner handles, optionally at the display's aspect ratio. "Accept" sends the
// rectangle in the picture's own pixels, "Use full image" sends nothing to
// crop; Escape or a press outside closes with neither.
ZelDialogBase {
    id: root

    property string sourceImage: ""
    // The picture plays as an animation (a boot animation is being made).
    property bool animated: false
    property size displaySize: Qt.size(240, 135)
    property bool lockAspectRatio: true
    property real aspectRatio: displaySize.height > 0 ? displaySize.width / displaySize.height : 1
    property int minCropRectArea: 2500
    property int minCropRectWidth: Math.sqrt(minCropRectArea * aspectRatio)
    property int minCropRectHeight: Math.sqrt(minCropRectArea / aspectRatio)

    // The crop rectangle in the image area's coordinates.
    property rect cropRect: Qt.rect(0, 0, 0, 0)

    readonly property alias imageArea: area
    readonly property alias picture: picture

    signal cropComplete(rect rect)
    signal cropSkipped()

    width: 500

    function openCropper(imagePath) {
        if (imagePath && imagePath.toString() !== "") {
            sourceImage = imagePath.toString()
            initializeCropRectangle()
        }
        open()
    }

    // The picture's top-left corner, full width or height at the display's ratio.
    function initializeCropRectangle() {
        const pw = picture.paintedWidth, ph = picture.paintedHeight
        const x = (area.width - pw) / 2, y = (area.height - ph) / 2
        let w = pw, h = pw / aspectRatio
        if (h > ph) {
            h = ph
            w = ph * aspectRatio
        }
        cropRect = Qt.rect(x, y, w, h)
    }

    function clamp(lower, upper, value) {
        return Math.max(lower, Math.min(upper, value))
    }

    // The rectangle after dragging a corner by (dx, dy) from start; the
    // opposite corner stays where it is.
    function resizedRect(corner, start, dx, dy) {
        const aw = area.width, ah = area.height
        const mw = minCropRectWidth, mh = minCropRectHeight
        const left = corner === "topLeft" || corner === "bottomLeft"
        const top = corner === "topLeft" || corner === "topRight"
        const right = start.x + start.width, bottom = start.y + start.height
        let x = start.x, y = start.y, w = start.width, h = start.height
        if (left) {
            x = clamp(0, right - mw, start.x + dx)
            w = right - x
        } else {
            w = clamp(mw, aw - start.x, start.width + dx)
        }
        if (top) {
            y = clamp(0, bottom - mh, start.y + dy)
            h = bottom - y
        } else {
            h = clamp(mh, ah - start.y, start.height + dy)
        }
        if (lockAspectRatio) {
            if (w / h > aspectRatio)
                w = h * aspectRatio
            else
                h = w / aspectRatio
            if (left)
                x = right - w
            if (top)
                y = bottom - h
        }
        return Qt.rect(x, y, w, h)
    }

    // Switching the lock on: the same centre at the display's ratio, kept inside the area.
    function adjustAspectRatio() {
        const cx = cropRect.x + cropRect.width / 2, cy = cropRect.y + cropRect.height / 2
        let w = cropRect.width, h = cropRect.height
        if (w / h > aspectRatio)
            w = h * aspectRatio
        else
            h = w / aspectRatio
        let x = cx - w / 2, y = cy - h / 2
        if (x < 0)
            x = 0
        if (y < 0)
            y = 0
        if (x + w > area.width)
            x = area.width - w
        if (y + h > area.height)
            y = area.height - h
        cropRect = Qt.rect(x, y, w, h)
    }

    // The rectangle in the picture's own pixels.
    function convertToImageCoordinates() {
        const pw = picture.paintedWidth, ph = picture.paintedHeight
        if (pw <= 0 || ph <= 0)
            return Qt.rect(0, 0, 0, 0)
        const sx = picture.naturalSize.width / pw, sy = picture.naturalSize.height / ph
        const ox = (area.width - pw) / 2, oy = (area.height - ph) / 2
        return Qt.rect(Math.round((cropRect.x - ox) * sx), Math.round((cropRect.y - oy) * sy),
                       Math.round(cropRect.width * sx), Math.round(cropRect.height * sy))
    }

    onLockAspectRatioChanged: {
        if (lockAspectRatio && cropRect.width > 0 && cropRect.height > 0)
            adjustAspectRatio()
    }

    // Its height counted from its rows, not bound to them: on a small screen a
    // bound one stretched the dialog to the window's height.
    contentItem: DialogColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: qsTr("Image settings")
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "cropCloseButton"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }

        Item {
            id: area
            objectName: "cropImageArea"
            Layout.fillWidth: true
            Layout.leftMargin: -root.leftPadding
            Layout.rightMargin: -root.rightPadding
            Layout.preferredHeight: 260
            clip: true

            // What the decoding process made of the file: the same pixels that are converted.
            PictureItem {
                id: picture
                objectName: "cropPicture"
                anchors.fill: parent
                source: root.sourceImage
                animated: root.animated
                onStatusChanged: {
                    if (status === Image.Ready)
                        Qt.callLater(root.initializeCropRectangle)
                }
            }

            // Everything outside the crop rectangle, darkened.
            Rectangle { color: "#80000000"; x: 0; y: 0; width: area.width; height: root.cropRect.y }
            Rectangle {
                color: "#80000000"; x: 0; y: root.cropRect.y + root.cropRect.height
                width: area.width; height: Math.max(0, area.height - y)
            }
            Rectangle {
                color: "#80000000"; x: 0; y: root.cropRect.y
                width: root.cropRect.x; height: root.cropRect.height
            }
            Rectangle {
                color: "#80000000"; x: root.cropRect.x + root.cropRect.width; y: root.cropRect.y
                width: Math.max(0, area.width - x); height: root.cropRect.height
            }

            Rectangle {
                id: frame
                objectName: "cropRectangle"
                x: root.cropRect.x
                y: root.cropRect.y
                width: root.cropRect.width
                height: root.cropRect.height
                color: "transparent"
                border.width: 2
                border.color: ZelColor.mainSelected

                MouseArea {
                    objectName: "cropMoveArea"
                    anchors.fill: parent
                    cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                    property point pressedAt
                    property rect startRect
                    onPressed: (mouse) => {
                        pressedAt = mapToItem(area, mouse.x, mouse.y)
                        startRect = root.cropRect
                    }
                    onPositionChanged: (mouse) => {
                        const now = mapToItem(area, mouse.x, mouse.y)
                        const r = startRect
                        root.cropRect = Qt.rect(root.clamp(0, area.width - r.width, r.x + now.x - pressedAt.x),
                                                root.clamp(0, area.height - r.height, r.y + now.y - pressedAt.y),
                                                r.width, r.height)
                    }
                }
            }

            Repeater {
                model: ["topLeft", "topRight", "bottomLeft", "bottomRight"]

                Rectangle {
                    id: handle
                    readonly property bool onLeft: modelData === "topLeft" || modelData === "bottomLeft"
                    readonly property bool onTop: modelData === "topLeft" || modelData === "topRight"
                    objectName: "cropHandle_" + modelData
                    width: 6
                    height: 6
                    radius: 3
                    x: (onLeft ? root.cropRect.x : root.cropRect.x + root.cropRect.width) - width / 2
                    y: (onTop ? root.cropRect.y : root.cropRect.y + root.cropRect.height) - height / 2
                    color: ZelColor.mainSelected

                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -handle.width
                        cursorShape: handle.onLeft === handle.onTop ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
                        property point pressedAt
                        property rect startRect
                        onPressed: (mouse) => {
                            pressedAt = mapToItem(area, mouse.x, mouse.y)
                            startRect = root.cropRect
                        }
                        onPositionChanged: (mouse) => {
                            const now = mapToItem(area, mouse.x, mouse.y)
                            root.cropRect = root.resizedRect(modelData, startRect, now.x - pressedAt.x,
                                                             now.y - pressedAt.y)
                        }
                    }
                }
            }
        }

        ZelSwitch {
            id: lockSwitch
            objectName: "lockAspectRatioSwitch"
            text: qsTr("Lock to display aspect ratio")
            checked: root.lockAspectRatio
            onToggled: root.lockAspectRatio = checked
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ZelButton {
                objectName: "cropAcceptButton"
                Layout.fillWidth: true
                text: qsTr("Accept")
                onClicked: {
                    root.cropComplete(root.convertToImageCoordinates())
                    root.accept()
                }
            }
            ZelOutlineButton {
                objectName: "cropSkipButton"
                Layout.fillWidth: true
                text: qsTr("Use full image")
                onClicked: {
                    root.cropSkipped()
                    root.accept()
                }
            }
        }
    }
}
