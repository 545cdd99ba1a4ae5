import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import Controls 1.0
import QmlTools 1.0

// The colour picker over the real favourite colours model and settings store.
Item {
    id: scene
    width: 900
    height: 900

    Component {
        id: pickerComponent
        ZelColorPickerButton {
            currentColor: "#336699"
            favoriteColorsModel: FavoriteColorsModel {}
        }
    }
    Component {
        id: modelComponent
        FavoriteColorsModel {}
    }

    TestCase {
        name: "FavoriteColorsPicker"
        when: windowShown

        function openPicker() {
            const button = createTemporaryObject(pickerComponent, scene)
            verify(button)
            mouseClick(button)
            tryCompare(button.colorDialog, "opened", true)
            return button
        }

        function cells(button) {
            const found = findChild(button.colorDialog.contentItem, "favoriteCells")
            verify(found)
            return found
        }

        function test_storesAndRestoresThroughThePicker() {
            const button = openPicker()
            const grid = cells(button)
            compare(grid.count, 50)
            mouseClick(findChild(button.colorDialog.contentItem, "addToFavorite"))
            mouseClick(grid.itemAt(7))
            // Another model made now reads the stored palette.
            const other = createTemporaryObject(modelComponent, scene)
            verify(Qt.colorEqual(other.data(other.index(7, 0), 256), "#336699"))

            mouseClick(grid.itemAt(7), 5, 5, Qt.RightButton)
            const again = createTemporaryObject(modelComponent, scene)
            verify(Qt.colorEqual(again.data(again.index(7, 0), 256), "#00ff55"))
            // The first model is not told: it shows the palette as it was made.
            verify(Qt.colorEqual(other.data(other.index(7, 0), 256), "#336699"))
        }
    }
}
