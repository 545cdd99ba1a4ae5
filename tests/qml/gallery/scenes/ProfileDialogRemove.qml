import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../ProfilesScene.js" as Scene

// The profile dialog in its Remove mode, over the menu.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        Scene.arrange(ProfilesModel, TestDesktop)
        menu.openDialog(ZelProfileDialog.Mode.Remove, 1)
    }

    ProfilesMenu {
        id: menu
        height: parent.height
        transitionWidth: 210
        useSystemFileDialogs: false
    }
}
