import QtQuick 2.15
import Global 1.0
import Controls 1.0
import ZelTestFakes 1.0

// The colour picker open over its button.
Rectangle {
    color: ZelColor.sideMenu2

    function prepareShot() {
        button.openDialog()
    }

    FakeFavoriteColors { id: favorites }

    ZelColorPickerButton {
        id: button
        x: 40
        y: 40
        currentColor: "#1E90FF"
        randomColorAvailable: true
        favoriteColorsModel: favorites
    }
}
