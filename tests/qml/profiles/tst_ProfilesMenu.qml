import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import Widgets 1.0

// The profiles menu and its dialogs over the real profiles controller.
Item {
    id: scene
    width: 1000
    height: 700

    Component {
        id: menuComponent
        ProfilesMenu {
            height: scene.height
            transitionWidth: 210
            useSystemFileDialogs: false
        }
    }

    TestCase {
        id: test
        name: "ProfilesMenu"
        when: windowShown

        property var menu: null

        function init() {
            TestDesktop.reset()
            menu = createTemporaryObject(menuComponent, scene)
            verify(menu)
        }

        function titles() {
            const list = []
            for (let i = 0; i < ProfilesModel.rowCount(); ++i)
                list.push(ProfilesModel.data(ProfilesModel.index(i, 0), 256))
            return list
        }

        function row(i) {
            const item = findChild(menu, "profileButton" + i)
            verify(item, "row " + i)
            return item
        }

        function dialogPart(name) {
            const item = findChild(menu.dialog.contentItem, name)
            verify(item, name)
            return item
        }

        function openDialogFromPlus() {
            mouseClick(findChild(menu, "profilesAdd"))
            tryCompare(menu.dialog, "opened", true)
        }

        function setName(text) {
            const field = dialogPart("profileDialogName")
            field.selectAll()
            field.remove(0, field.length)
            field.insert(0, text)
        }

        function clickOk() {
            mouseClick(dialogPart("profileDialogOk"))
        }

        function addProfiles(names) {
            for (let i = 0; i < names.length; ++i) {
                const info = ProfilesModel.createProfileInfo(false)
                info.title = names[i]
                ProfilesModel.createProfile(info)
            }
        }

        function test_createFromThePlusButton() {
            openDialogFromPlus()
            compare(dialogPart("profileDialogTitle").text, "Add new profile")
            compare(dialogPart("profileDialogName").text, "Profile")
            verify(String(menu.dialog.shownPicture).indexOf("data:image/webp;base64,") === 0)
            setName("  Work  ")
            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(titles(), ["Profile", "Work"])
            compare(ProfilesModel.selectedProfile, 1)
            compare(row(1).highlighted, true)
        }

        function test_emptyNameCannotBeAccepted() {
            openDialogFromPlus()
            setName("   ")
            verify(dialogPart("profileDialogNameWarning").visible)
            verify(!dialogPart("profileDialogOk").enabled)
            menu.dialog.close()
        }
    }
}
