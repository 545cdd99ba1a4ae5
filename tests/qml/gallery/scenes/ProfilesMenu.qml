import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../ProfilesScene.js" as Scene

// The profiles menu collapsed, and expanded with a row's menu open.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        Scene.arrange(ProfilesModel, TestDesktop)
        const row = expanded.list.contentItem.children[0].children[2]
        row.openMenu()
    }

    ProfilesMenu {
        height: parent.height
        useSystemFileDialogs: false
    }
    ProfilesMenu {
        id: expanded
        x: 300
        height: parent.height
        transitionWidth: 210
        useSystemFileDialogs: false
    }
}
