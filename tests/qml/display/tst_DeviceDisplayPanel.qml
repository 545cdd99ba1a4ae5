import QtQuick 2.15
import QtTest 1.15
import Controls 1.0
import Widgets 1.0
import Settings 1.0

// The Screen panel over the virtual device's display and the real picture
// lists: both tabs, the file dialog's accept path, the crop dialog's handles,
// ratio lock and results, and the display view.
Item {
    id: scene
    width: 1000
    height: 900

    Component {
        id: panelComponent
        DeviceDisplayPanel {
            x: 30
            y: 30
            width: 261
            height: 800
        }
    }
    Component {
        id: viewComponent
        DisplayView {}
    }

    TestCase {
        name: "DeviceDisplayPanel"
        when: windowShown

        property var feature: null
        property var panel: null

        function open() {
            feature = DisplayRig.create()
            verify(feature)
            panel = createTemporaryObject(panelComponent, scene, { feature: feature })
            verify(panel)
        }

        function cleanup() {
            if (panel && panel.cropDialog.visible)
                panel.cropDialog.close()
            if (panel)
                panel.destroy()
            panel = null
            feature = null
            wait(0)
            DisplayRig.reset()
        }

        // Opens the crop dialog on a picture, as the file dialog's acceptance does.
        property int picks: 0

        function crop(width, height) {
            // A new file each time: the engine caches pictures by their URL.
            panel.acceptFile(DisplayRig.picture("pick" + (++picks) + ".png", width, height))
            const dialog = panel.cropDialog
            tryVerify(() => dialog.opened, 20000)
            tryVerify(() => dialog.picture.status === Image.Ready, 20000)
            tryVerify(() => dialog.cropRect.width > 0)
            return dialog
        }

        // A rect read from a property follows the property: keep its values.
        function copy(rect) {
            return Qt.rect(rect.x, rect.y, rect.width, rect.height)
        }

        // A tile of the pictures grid, which the grid makes on a later turn than the list changed.
        function imageButton(index) {
            tryVerify(() => findChild(panel, "imageButton_" + index) !== null, 5000, "picture tile " + index)
            return findChild(panel, "imageButton_" + index)
        }

        function handle(dialog, corner) {
            return findChild(dialog.contentItem, "cropHandle_" + corner)
        }

        // Moves from the item's centre by (dx, dy) in steps, in scene
        // coordinates: the dragged item moves along under the pointer.
        function drag(item, dx, dy) {
            const from = item.mapToItem(scene, item.width / 2, item.height / 2)
            mousePress(scene, from.x, from.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(scene, from.x + dx * step / 4, from.y + dy * step / 4)
            mouseRelease(scene, from.x + dx, from.y + dy)
        }

        // The picker offers what the page names, nothing more.
        function namedFormats() {
            const text = findChild(panel, "formatsLine").text
            return text.slice(text.indexOf(":") + 1).split(",").map(name => name.trim().toLowerCase())
        }
        function offeredFormats() {
            const filter = panel.fileDialogFilters[0]
            return filter.slice(filter.indexOf("(") + 1, filter.indexOf(")")).split(" ").map(glob => glob.slice(2))
        }

        function test_tabsSwitchListFormatsAndDialog() {
            open()
            compare(panel.mode, DeviceDisplayPanel.Screen.Main)
            compare(findChild(panel, "formatsLine").text, "Image formats: JPG, JPEG, PNG, BMP")
            verify(!findChild(panel, "profileNote").visible)
            compare(panel.fileDialogTitle, "Please choose an image ")
            compare(panel.fileDialogFilters, ["Image files (*.jpg *.jpeg *.png *.bmp)"])
            compare(offeredFormats(), namedFormats())
            verify(findChild(panel, "defaultImageButton").selected, "the device starts on its default picture")

            mouseClick(findChild(panel, "bootTab"))
            compare(panel.mode, DeviceDisplayPanel.Screen.Boot)
            verify(findChild(panel, "bootTab").selected)
            verify(!findChild(panel, "mainScreenTab").selected)
            compare(findChild(panel, "formatsLine").text, "Image formats: JPG, JPEG, PNG, BMP, GIF")
            verify(findChild(panel, "profileNote").visible)
            compare(panel.fileDialogTitle, "Please choose an image or animation")
            compare(panel.fileDialogFilters, ["Image files (*.jpg *.jpeg *.png *.bmp *.gif)"])
            compare(offeredFormats(), namedFormats())
            verify(!findChild(panel, "defaultImageButton").selected, "never drawn selected on the Boot tab")
            compare(findChild(panel, "defaultImageButton").tooltipText, "Default animation.")

            mouseClick(findChild(panel, "mainScreenTab"))
            compare(findChild(panel, "defaultImageButton").tooltipText,
                    "Default image. Status icons will\nbe shown only when it is set.")
        }

        // The picture dialog remembers the folder of a file accepted in it,
        // and nothing when cancelled, wherever the user went in it.
        function test_cancelledDialogRemembersNoFolder() {
            open()
            const before = PathsSettings.getFolder(PathsSettings.ScreenImages)
            panel.fileDialogLoader.active = true
            const dialog = panel.fileDialogLoader.item
            verify(dialog)
            dialog.folder = DisplayRig.folder("wandered")
            dialog.rejected()
            compare(PathsSettings.getFolder(PathsSettings.ScreenImages), before)
            verify(!panel.fileDialogLoader.active, "the dialog goes once closed")

            panel.closeFileDialog(DisplayRig.folder("accepted"))
            compare(PathsSettings.getFolder(PathsSettings.ScreenImages), DisplayRig.folder("accepted"))
            compare(PathsSettings.openingFolder(PathsSettings.ScreenImages), DisplayRig.folder("accepted"))
        }

        // The panel is busy from the pick on (the decoder's answer never
        // comes within the call that asked for it, so it cannot be missed),
        // and says why the file was refused; the next pick clears that.
        function test_acceptedFileWithoutPictureOpensNothing() {
            open()
            const busy = findChild(panel, "pictureCheckBusy")
            const refusal = findChild(panel, "pictureRefusal")
            verify(!busy.visible)
            verify(!refusal.visible)
            panel.acceptFile(DisplayRig.textFile("notes.png"))
            verify(panel.pictureCheck.busy)
            verify(busy.visible)
            verify(findChild(panel, "pictureCheckIndicator").running)
            tryVerify(() => !panel.pictureCheck.busy, 20000)
            verify(!busy.visible)
            verify(refusal.visible)
            compare(refusal.title, "This picture cannot be opened")
            compare(refusal.description, "The file is no BMP, GIF, JPEG, PNG or WebP picture")
            verify(!panel.cropDialog.visible)
            compare(ImagesSettings.backgroundImages.length, 0)

            const dialog = crop(480, 270)
            verify(!refusal.visible)
            dialog.close()
        }

        function test_acceptAddsTheCroppedBackgroundAndSelectsIt() {
            open()
            const dialog = crop(480, 270)
            // The whole picture at the display's ratio: the crop is the picture.
            const rect = dialog.convertToImageCoordinates()
            compare(rect.x, 0)
            compare(rect.y, 0)
            compare(rect.width, 480)
            compare(rect.height, 270)
            let completed = null
            dialog.cropComplete.connect((r) => completed = r)
            mouseClick(findChild(dialog.contentItem, "cropAcceptButton"))
            verify(completed !== null)
            tryVerify(() => !dialog.visible)
            tryVerify(() => ImagesSettings.backgroundImages.length === 1, 20000)
            tryVerify(() => !feature.imageProcessingInProgress)
            compare(feature.selectedBackgroundImage, 0)
            verify(!feature.defaultBackgroundImage)
            const button = imageButton(0)
            verify(button.selected)
            verify(!findChild(panel, "defaultImageButton").selected)
            // The device panel's picture shows it on the display.
            const view = createTemporaryObject(viewComponent, scene, { feature: feature })
            // (Drawn through the picture's fades, so not visible on its own where effects are drawn.)
            const shown = findChild(view, "displayViewUserImage")
            compare(shown.source.toString(), ImagesSettings.backgroundImages[0])
            tryCompare(shown, "status", Image.Ready)
            verify(shown.visible || view.effects)

            // The default tile takes the display back to the default picture.
            mouseClick(findChild(panel, "defaultImageButton"))
            verify(feature.defaultBackgroundImage)
            verify(!button.selected)
            compare(view.userImage, "")
            verify(!shown.visible)
        }

        function test_useFullImageOnTheBootTabAddsAnAnimation() {
            open()
            mouseClick(findChild(panel, "bootTab"))
            const dialog = crop(300, 300)
            let skipped = false
            dialog.cropSkipped.connect(() => skipped = true)
            mouseClick(findChild(dialog.contentItem, "cropSkipButton"))
            verify(skipped)
            tryVerify(() => ImagesSettings.bootImages.length === 1, 20000)
            tryVerify(() => !feature.imageProcessingInProgress)
            verify(!feature.defaultBootImage)
            const button = imageButton(0)
            verify(!button.selected, "no boot picture is drawn selected")
            mouseClick(findChild(panel, "defaultImageButton"))
            verify(feature.defaultBootImage)
        }

        function test_escapeClosesWithoutAdding() {
            open()
            const dialog = crop(480, 270)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            compare(ImagesSettings.backgroundImages.length, 0)
        }

        function test_bottomRightHandleKeepsTheRatioLimitedByTheHeight() {
            open()
            const dialog = crop(300, 300)
            // A square picture: the crop starts at full width, the display's ratio.
            const start = copy(dialog.cropRect)
            fuzzyCompare(start.width / start.height, 240 / 135, 0.01)
            drag(handle(dialog, "bottomRight"), 400, 20)
            const r = copy(dialog.cropRect)
            fuzzyCompare(r.width / r.height, 240 / 135, 0.01)
            compare(r.x, start.x)
            compare(r.y, start.y)
            // Limited by the height: the width follows it, not the pointer.
            fuzzyCompare(r.height, start.height + 20, 1)
            verify(r.x + r.width <= dialog.imageArea.width + 0.5)
        }

        function test_cropRectangleHasAMinimumSize() {
            open()
            const dialog = crop(480, 270)
            drag(handle(dialog, "topLeft"), 1000, 1000)
            fuzzyCompare(dialog.cropRect.width, dialog.minCropRectWidth, 1)
            fuzzyCompare(dialog.cropRect.height, dialog.minCropRectHeight, 1)
            compare(dialog.minCropRectWidth, Math.floor(Math.sqrt(2500 * 240 / 135)))
        }

        function test_unlockedHandlesResizeFreelyAndLockingRestoresTheRatio() {
            open()
            const dialog = crop(480, 270)
            mouseClick(findChild(dialog.contentItem, "lockAspectRatioSwitch"))
            verify(!dialog.lockAspectRatio)
            const start = copy(dialog.cropRect)
            drag(handle(dialog, "topRight"), -120, 40)
            const r = copy(dialog.cropRect)
            fuzzyCompare(r.width, start.width - 120, 1)
            fuzzyCompare(r.height, start.height - 40, 1)
            compare(r.x, start.x)
            fuzzyCompare(r.y + r.height, start.y + start.height, 0.5)

            mouseClick(findChild(dialog.contentItem, "lockAspectRatioSwitch"))
            verify(dialog.lockAspectRatio)
            fuzzyCompare(dialog.cropRect.width / dialog.cropRect.height, 240 / 135, 0.01)
            fuzzyCompare(dialog.cropRect.x + dialog.cropRect.width / 2, r.x + r.width / 2, 0.5)
        }

        function test_movingStaysInsideTheArea() {
            open()
            const dialog = crop(300, 300)
            const frame = findChild(dialog.contentItem, "cropRectangle")
            drag(frame, -500, 900)
            compare(dialog.cropRect.x, 0)
            fuzzyCompare(dialog.cropRect.y + dialog.cropRect.height, dialog.imageArea.height, 0.5)
        }

        function test_displayView() {
            const view = createTemporaryObject(viewComponent, scene)
            verify(view)
            compare(view.width, 731)
            compare(view.height, 409)
            const picture = findChild(view, "displayViewPicture")
            tryVerify(() => picture.status === Image.Ready)
            compare(picture.scale, 0.89)
        }
    }
}
