import QtQuick 2.15
import QtQuick.Layouts 1.15
import UtilsQt 1.0
import Global 1.0
import Controls 1.0

// The logo and dongle colours of a wireless keyboard set (SpecialLightColor_Vorlan).
ColumnLayout {
    id: root

    property QtObject feature: null

    objectName: "extraLightingSection"
    spacing: 0
    visible: feature !== null

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: ZelColor.defaultGrey
    }
    Text {
        Layout.topMargin: 5
        text: qsTr("Extra Lighting")
        font: ZelFont.largeRegular
        color: ZelColor.secondaryGrey
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 15

        Text {
            text: qsTr("Dongle Color")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }
        ZelColorPickerButton {
            id: donglePicker
            objectName: "dongleColorPicker"
            randomColorAvailable: false
            // The window's overlay is out of reach while the dialog is closed.
            dialogParent: root
        }
        Item { Layout.fillWidth: true }
        Text {
            text: qsTr("Vorlan Logo Color")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }
        ZelColorPickerButton {
            id: logoPicker
            objectName: "logoColorPicker"
            randomColorAvailable: false
            dialogParent: root
        }
    }

    Multibinding {
        MultibindingItem { object: root.feature; property: "dongleColor" }
        MultibindingItem { object: donglePicker; property: "currentColor" }
    }
    Multibinding {
        MultibindingItem { object: root.feature; property: "logoColor" }
        MultibindingItem { object: logoPicker; property: "currentColor" }
    }
}
