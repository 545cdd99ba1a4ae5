import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import Controls 1.0
import ZelTestFakes 1.0

// Test items need a visible parent: the TestCase item itself is hidden.
Item {
    id: scene

    readonly property color startColor: "#336699"

    width: 900
    height: 900

    TestCase {
        name: "ColorPicker"
        when: windowShown

        FakeFavoriteColors { id: favorites }

        Component {
            id: pickerComponent
            ZelColorPickerButton {
                currentColor: scene.startColor
                randomColorAvailable: true
                favoriteColorsModel: favorites
            }
        }

        Component {
            id: lowPlaceComponent
            Item {
                y: scene.height - 100
                width: scene.width
                height: 100
            }
        }

        function init() {
            favorites.reset()
        }

        // A dialog that its place would push past the window's edge (a
        // short window: a small screen scales the window, not its dialogs)
        // moves in, whole and unsqueezed, and off the edge by its shadow's room.
        function test_dialogStaysInsideTheWindow() {
            const place = createTemporaryObject(lowPlaceComponent, scene)
            const button = createTemporaryObject(pickerComponent, scene, { dialogParent: place, dialogX: 0, dialogY: 0 })
            button.openDialog()
            const dialog = button.colorDialog
            tryCompare(dialog, "opened", true)
            const top = dialog.background.mapToItem(scene, 0, 0).y
            verify(top >= 15.5 && top + dialog.background.height <= scene.height - 15.5,
                   "card from " + top + " to " + (top + dialog.background.height) + " in " + scene.height)
            compare(dialog.height, dialog.implicitHeight)
            dialog.reject()
            tryCompare(dialog, "visible", false)
        }

        function openPicker() {
            const button = createTemporaryObject(pickerComponent, scene)
            verify(button)
            mouseClick(button)
            tryCompare(button.colorDialog, "opened", true)
            return button
        }

        function part(button, name) {
            const found = findChild(button.colorDialog.contentItem, name)
            verify(found, name)
            return found
        }

        // The file accepted in the export dialog: an export written says
        // so, with the file's name; one that fails says that instead.
        function test_exportSaysItWasWritten() {
            const button = openPicker()
            const dialog = button.colorDialog
            const written = findChild(dialog, "favoritesExported")
            const failed = findChild(dialog, "favoritesTransferFailure")
            verify(written && failed)
            dialog.transferFile(true, "file:///tmp/Vorlan%20Favorite%20Colors.vorlancolors")
            compare(favorites.lastExportUrl.toString(), Qt.resolvedUrl("file:///tmp/Vorlan%20Favorite%20Colors.vorlancolors").toString())
            tryCompare(written, "opened", true)
            compare(written.bodyText, "The favorite colors were written to \"Vorlan Favorite Colors.vorlancolors\".")
            verify(!failed.visible)
            written.close()
            tryCompare(written, "visible", false)
            // A name with a per cent sign of its own.
            dialog.transferFile(true, "file:///tmp/50%25%20off.vorlancolors")
            tryCompare(written, "opened", true)
            compare(written.bodyText, "The favorite colors were written to \"50% off.vorlancolors\".")
            written.close()
            tryCompare(written, "visible", false)

            favorites.exportResult = false
            dialog.transferFile(true, "file:///tmp/colours.vorlancolors")
            tryCompare(failed, "opened", true)
            verify(!written.visible)
            failed.close()
            favorites.exportResult = true
            // An import read says nothing more than the colours it shows.
            dialog.transferFile(false, "file:///tmp/colours.vorlancolors")
            verify(!written.visible && !failed.visible)
            dialog.reject()
        }

        function sameColor(actual, expected, what) {
            verify(Qt.colorEqual(actual, expected), (what || "") + " " + actual + " != " + expected)
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text)
                keyClick(ch)
            keyClick(Qt.Key_Return)
        }

        function test_opensWithTheButtonsColor() {
            const button = openPicker()
            sameColor(button.colorDialog.currentColor, scene.startColor)
            compare(button.colorDialog.isRandom, false)
        }

        // The caller sees the colours while the user drags, and gets its own
        // colour back when the picker is rejected.
        function test_rejectAfterDraggingRestores() {
            const button = openPicker()
            const area = part(button, "colorArea")
            const seen = []
            button.currentColorChanged.connect(() => seen.push(String(button.currentColor)))

            mousePress(area, 20, 20)
            mouseMove(area, 120, 60)
            mouseMove(area, 200, 90)
            mouseRelease(area, 200, 90)
            verify(seen.length >= 2, "intermediate colours seen: " + seen.length)
            verify(!Qt.colorEqual(button.currentColor, scene.startColor))

            mouseClick(part(button, "colorPickerClose"))
            tryCompare(button.colorDialog, "visible", false)
            sameColor(button.currentColor, scene.startColor, "restored")
        }

        function test_escapeRejectsToo() {
            const button = openPicker()
            typeInto(findChild(part(button, "rgbField"), "rgbFieldR"), "255")
            verify(!Qt.colorEqual(button.currentColor, scene.startColor))
            keyClick(Qt.Key_Escape)
            tryCompare(button.colorDialog, "visible", false)
            sameColor(button.currentColor, scene.startColor)
        }

        function test_okKeepsTheNewColor() {
            const button = openPicker()
            typeInto(findChild(part(button, "rgbField"), "rgbFieldG"), "0")
            mouseClick(part(button, "colorPickerOk"))
            tryCompare(button.colorDialog, "visible", false)
            sameColor(button.currentColor, Qt.rgba(0x33 / 255, 0, 0x99 / 255, 1))
        }

        function test_randomIsLinkedAndRestored() {
            const button = openPicker()
            mouseClick(part(button, "randomColors"))
            compare(button.isRandom, true)
            compare(part(button, "colorArea").enabled, false)
            compare(part(button, "favorites").enabled, false)
            compare(part(button, "addToFavorite").enabled, false)
            button.colorDialog.reject()
            tryCompare(button.colorDialog, "visible", false)
            compare(button.isRandom, false)
        }

        function test_callerChangesReachTheOpenPicker() {
            const button = openPicker()
            button.currentColor = "#00ff00"
            sameColor(button.colorDialog.currentColor, "#00ff00")
            button.isRandom = true
            compare(button.colorDialog.isRandom, true)
        }

        function test_hidingTheButtonRejects() {
            const button = openPicker()
            typeInto(findChild(part(button, "rgbField"), "rgbFieldB"), "1")
            button.visible = false
            tryCompare(button.colorDialog, "visible", false)
            sameColor(button.currentColor, scene.startColor)
        }

        function test_rgbFieldRefuses256() {
            const button = openPicker()
            const red = findChild(part(button, "rgbField"), "rgbFieldR")
            typeInto(red, "256")
            compare(red.text, "25")
            sameColor(button.currentColor, Qt.rgba(25 / 255, 0x66 / 255, 0x99 / 255, 1))
        }

        function test_zerosGiveOpaqueBlack() {
            const button = createTemporaryObject(pickerComponent, scene, { currentColor: Qt.rgba(1, 1, 1, 0.5) })
            mouseClick(button)
            tryCompare(button.colorDialog, "opened", true)
            const field = part(button, "rgbField")
            for (const name of ["R", "G", "B"])
                typeInto(findChild(field, "rgbField" + name), "0")
            sameColor(button.currentColor, "#000000")
            compare(button.currentColor.a, 1)
        }

        function test_fieldPicksHueAndSaturationStripPicksValue() {
            const button = openPicker()
            const area = part(button, "colorArea")
            mouseClick(area, 0, 0)
            const top = button.colorDialog.currentColor
            compare(top.hsvSaturation, 1)
            compare(Math.max(0, top.hsvHue), 0)

            // The value strip: the right end is black, whatever the hue.
            mouseClick(area, area.width - 1, area.height - 5)
            verify(button.colorDialog.currentColor.hsvValue < 0.01)
            mouseClick(area, 0, area.height - 5)
            verify(button.colorDialog.currentColor.hsvValue > 0.99)
            compare(button.colorDialog.currentColor.a, 1)
        }

        function test_addModeStoresIntoTheClickedCell() {
            const button = openPicker()
            const addButton = part(button, "addToFavorite")
            const cells = part(button, "favoriteCells")
            compare(cells.count, 50)

            mouseClick(addButton)
            compare(button.colorDialog.addMode, true)
            mouseClick(cells.itemAt(3))
            sameColor(favorites.colorAt(3), scene.startColor, "stored")
            compare(button.colorDialog.addMode, false)

            // Without add mode a click picks the cell's colour.
            mouseClick(cells.itemAt(0))
            sameColor(button.currentColor, "#ff0000")
        }

        function test_rightClickRestoresOrStores() {
            const button = openPicker()
            const cells = part(button, "favoriteCells")
            favorites.setColorAt(5, "#123456")
            mouseClick(cells.itemAt(5), 5, 5, Qt.RightButton)
            sameColor(favorites.colorAt(5), "#54ff00", "restored")

            mouseClick(part(button, "addToFavorite"))
            compare(button.colorDialog.addMode, true)
            mouseClick(cells.itemAt(30), 5, 5, Qt.RightButton)
            sameColor(favorites.colorAt(30), scene.startColor, "stored")
            compare(button.colorDialog.addMode, false)
        }

        function test_closingEndsAddMode() {
            const button = openPicker()
            mouseClick(part(button, "addToFavorite"))
            compare(button.colorDialog.addMode, true)
            button.colorDialog.accept()
            tryCompare(button.colorDialog, "visible", false)
            compare(button.colorDialog.addMode, false)
        }
    }
}
