import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import ".."

// The application settings: a side menu of pages and the current page. Only
// the current page is loaded; the dialog keeps its page between openings.
ZelDialogBase {
    id: root

    property QtObject translator: null
    property QtObject settingsAccessor: null
    property QtObject updateModule: null
    property int currentIndex: 6

    readonly property bool updateAvailable: updateModule !== null && updateModule.updateAvailable === true

    // One place per index; an empty title leaves the place out of the menu.
    readonly property var pages: [
        { title: qsTr("Language"), source: "qrc:/Screens/AppSettings/PageLanguage.qml" },
        { title: qsTr("Theme"), source: "qrc:/Screens/AppSettings/PageTheme.qml" },
        { title: "", source: "" },
        { title: qsTr("Shortcuts"), source: "qrc:/Widgets/PageShortcuts.qml" },
        { title: qsTr("SW Version"), source: "qrc:/Screens/AppSettings/PageVersionUpdate.qml" },
        { title: "", source: "" },
        { title: qsTr("About"), source: "qrc:/Screens/AppSettings/PageAbout.qml" }
    ]
    readonly property alias currentPage: pageLoader.item

    width: 850
    height: 470
    padding: 0
    leftPadding: 0
    rightPadding: 0

    contentItem: Item {
        Rectangle {
            id: sideMenu
            width: 170
            height: parent.height
            color: ZelColor.sideMenu1
            radius: 8

            // Square on the page side.
            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }

            Text {
                id: heading
                x: 30
                y: 60
                text: qsTr("Settings")
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }

            // Inset from the dialog's edge as far as the keyboard's ring
            // reaches around an entry, so that the ring shows whole.
            Column {
                anchors.top: heading.bottom
                anchors.topMargin: 43
                x: 6
                width: parent.width - 2 * x

                Repeater {
                    model: root.pages

                    SettingsMenuButton {
                        objectName: "settingsMenu_" + index
                        visible: modelData.title !== ""
                        width: parent.width
                        text: modelData.title
                        selected: root.currentIndex === index
                        dotVisible: index === 4 && root.visible && root.updateAvailable
                        onClicked: root.currentIndex = index
                    }
                }
            }
        }

        OptionalLoader {
            id: pageLoader
            objectName: "settingsPage"
            anchors.left: sideMenu.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            candidates: [root.pages[root.currentIndex].source].filter(url => url !== "")
            onLoaded: {
                for (const name of ["translator", "settingsAccessor", "updateModule"]) {
                    if (item[name] !== undefined)
                        item[name] = Qt.binding(() => root[name])
                }
            }
        }

        IconButton {
            objectName: "settingsClose"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.top: parent.top
            anchors.topMargin: 10
            buttonType: IconButton.Type.Close
            onClicked: root.reject()
        }
    }
}
