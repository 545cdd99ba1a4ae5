pragma Singleton
import QtQuick 2.15

// The interface's font styles. Roboto is not shipped; the system's font
// matching picks the nearest family where it is missing.
QtObject {
    readonly property string family: "Roboto"

    readonly property font largeBold: Qt.font({ family: family, pixelSize: 16, bold: true })
    readonly property font largeRegular: Qt.font({ family: family, pixelSize: 16 })
    readonly property font mediumBold: Qt.font({ family: family, pixelSize: 14, bold: true })
    readonly property font mediumRegular: Qt.font({ family: family, pixelSize: 14 })
    readonly property font smallRegular: Qt.font({ family: family, pixelSize: 12 })
    readonly property font tinyBold: Qt.font({ family: family, pixelSize: 8, bold: true })
    readonly property font tinyRegular: Qt.font({ family: family, pixelSize: 8 })
    // The smallest size a key's legend is set in to fit its key.
    readonly property int legendMinimumPixelSize: 7
}
