import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../ProfilesScene.js" as Scene

// The profiles menu collapsed, and expanded with a row's menu open.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        Scene.arrange(ProfilesModel, TestDesktop)
        findItem(expanded, "profileButton1").openMenu()
    }

    function findItem(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findItem(item.children[i], name)
            if (found)
                return found
        }
        return null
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
