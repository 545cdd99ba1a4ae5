import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0

// A message dialog, an open list, a menu and tooltips.
Rectangle {
    color: ZelColor.sideMenu2

    function prepareShot() {
        combo.popup.open()
        menu.open()
        message.open()
    }

    ZelComboBox {
        id: combo
        x: 40
        y: 40
        width: 200
        model: ["English", "German", "Korean", "Japanese", "Ukrainian"]
        currentIndex: 1
    }

    ZelButton {
        id: menuOwner
        x: 300
        y: 40
        text: "Menu"
        ZelContextMenu {
            id: menu
            y: menuOwner.height + 4
            Action { text: "Rename" }
            Action { text: "Duplicate" }
            Action { text: "Delete"; enabled: false }
        }
    }

    ZelButton {
        x: 480
        y: 60
        text: "Tooltip"
        ZelToolTip { visible: true; timeout: 0; text: "A tooltip stays while the time-out is 0" }
    }

    ZelPopup {
        id: message
        headerText: "Import warning!"
        bodyText: "Please note that the imported colors will overwrite the existing ones. Do you want to proceed?"
        acceptText: "Yes"
        enableCancelButton: true
    }
}
