import QtQuick 2.15
import QtTest 1.15
import Qt.labs.platform 1.1 as Platform
import Global 1.0
import Settings 1.0
import UtilsQt 1.0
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

    // Picked files are checked by the decoding process; its answers.
    SignalSpy {
        id: imageChecks
        target: QmlUtils
        signalName: "imageChecked"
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
            expand()
        }

        // Hovered, the menu widens and shows its header and the rows' titles.
        function expand() {
            mouseMove(menu, 45, 30)
            tryCompare(menu, "progress", 1)
        }

        function titles() {
            const list = []
            for (let i = 0; i < ProfilesModel.rowCount(); ++i)
                list.push(ProfilesModel.data(ProfilesModel.index(i, 0), 256))
            return list
        }

        // The list makes a row on a later turn than the profile came.
        function row(i) {
            tryVerify(() => findChild(menu, "profileButton" + i) !== null, 5000, "row " + i)
            return findChild(menu, "profileButton" + i)
        }

        function dialogPart(name) {
            const item = findChild(menu.dialog.contentItem, name) || findChild(menu.dialog.footer, name)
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


        // Pop-ups declared inside the dialog or a row live under its items.
        function popup(owner, name) {
            const places = [owner, owner.contentItem, owner.contentItem ? owner.contentItem.parent : null]
            for (let i = 0; i < places.length; ++i) {
                const found = places[i] ? findChild(places[i], name) : null
                if (found)
                    return found
            }
            verify(false, "no pop-up " + name)
        }

        function rowMenu(i) {
            const menuItem = findChild(row(i), "profileButtonContextMenu")
            verify(menuItem)
            return menuItem
        }

        function selectedTitle() {
            return titles()[ProfilesModel.selectedProfile]
        }

        function appsOf(i) {
            return ProfilesModel.data(ProfilesModel.index(i, 0), 258)
        }

        function pictureOf(i) {
            return ProfilesModel.data(ProfilesModel.index(i, 0), 257)
        }

        function hover(item) {
            mouseMove(item, item.width / 2, item.height / 2)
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


        function test_removeNeedsASecondProfile() {
            rowMenu(0).open()
            compare(rowMenu(0).itemAt(3).text, "Remove")
            compare(rowMenu(0).itemAt(3).enabled, false)
            // The greyed entry brings no blank one with it.
            compare(rowMenu(0).count, 4)
            rowMenu(0).close()

            addProfiles(["Work"])
            tryVerify(function() { return findChild(menu, "profileButton1") !== null })
            compare(rowMenu(0).itemAt(3).enabled, true)
            row(0).removeTriggered()
            tryCompare(menu.dialog, "opened", true)
            compare(dialogPart("profileDialogTitle").text, "Delete profile")
            compare(menu.dialog.height, 230)
            verify(!dialogPart("profileDialogName").visible)
            verify(dialogPart("profileDialogRemoveQuestion").text.indexOf("<b>Profile</b>") > 0)
            compare(dialogPart("profileDialogOk").text, "Remove")
            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(titles(), ["Work"])
        }

        function test_duplicateProposesACopyWithoutPrograms() {
            ProfilesModel.setData(ProfilesModel.index(0, 0), "Work", 256)
            ProfilesModel.setData(ProfilesModel.index(0, 0), [TestDesktop.makeExecutable("editor").toString().replace("file://", "")], 258)
            compare(appsOf(0).length, 1)
            row(0).duplicateTriggered()
            tryCompare(menu.dialog, "opened", true)
            compare(dialogPart("profileDialogTitle").text, "Duplicate profile")
            compare(dialogPart("profileDialogName").text, "Work(Copy)")
            compare(String(menu.dialog.shownPicture), pictureOf(0))
            compare(AppsModel.rowCount(), 0)

            // The proposed name differs from the profile's: Cancel asks.
            mouseClick(dialogPart("profileDialogCancel"))
            const question = popup(menu.dialog, "profileDialogDiscardQuestion")
            tryCompare(question, "opened", true)
            question.reject()
            tryCompare(question, "visible", false)
            verify(menu.dialog.visible)

            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(titles(), ["Work", "Work(Copy)"])
            compare(ProfilesModel.selectedProfile, 1)
            compare(appsOf(1).length, 0)
            compare(pictureOf(1), pictureOf(0))
        }

        function test_editWritesTheRowAndUnchangedCancelDoesNotAsk() {
            addProfiles(["Games"])
            row(0).editTriggered()
            tryCompare(menu.dialog, "opened", true)
            compare(dialogPart("profileDialogTitle").text, "Edit profile")
            compare(dialogPart("profileDialogName").text, "Profile")
            mouseClick(dialogPart("profileDialogCancel"))
            tryCompare(menu.dialog, "visible", false)
            compare(popup(menu.dialog, "profileDialogDiscardQuestion").visible, false)

            row(0).editTriggered()
            tryCompare(menu.dialog, "opened", true)
            setName(" Office ")
            mouseClick(dialogPart("profileDialogLinkSwitch"))
            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(titles(), ["Office", "Games"])
            compare(ProfilesModel.data(ProfilesModel.index(0, 0), 259), false)
            compare(row(0).profileTitle, "Office")
            // Editing does not select.
            compare(ProfilesModel.selectedProfile, 1)
        }

        function test_inlineTitleEdit() {
            const title = findChild(row(0), "profileButtonTitle")
            const editor = findChild(row(0), "profileButtonTitleEditor")
            mouseDoubleClickSequence(title)
            tryCompare(editor, "visible", true)
            compare(editor.selectedText, "Profile")
            compare(ZelGlobals.profileEditingEnabled, true)
            compare(menu.collapseAllowed, false)

            // Only blanks: the old title stays.
            editor.text = "   "
            keyClick(Qt.Key_Return)
            tryCompare(editor, "visible", false)
            compare(titles(), ["Profile"])
            compare(ZelGlobals.profileEditingEnabled, false)

            mouseDoubleClickSequence(title)
            tryCompare(editor, "visible", true)
            editor.text = "  Streaming "
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "visible", false)
            compare(titles(), ["Streaming"])
            compare(title.text, "Streaming")
        }

        // The editor shows what is typed, whole, where the title was.
        function test_titleEditorIsAsTallAsItsText() {
            const title = findChild(row(0), "profileButtonTitle")
            const editor = findChild(row(0), "profileButtonTitleEditor")
            mouseDoubleClickSequence(title)
            tryCompare(editor, "visible", true)
            verify(editor.height >= editor.contentHeight + editor.topPadding + editor.bottomPadding,
                   "editor " + editor.height + " for text " + editor.contentHeight)
            verify(editor.height <= row(0).height)
            compare(editor.x, title.x)
            compare(editor.width, title.width)
            keyClick(Qt.Key_Escape)
        }

        // What styled text displays, or null when it carries markup other than
        // the bold and the line break put there on purpose.
        function displayed(styled) {
            const stripped = styled.replace(/<\/?b>|<br>/g, "")
            if (stripped.indexOf("<") >= 0 || stripped.indexOf(">") >= 0)
                return null
            return stripped.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
                           .replace(/&amp;/g, "&")
        }

        // A title is text, never markup: a file or the user cannot make the
        // menu draw a picture, a link or another style.
        function test_titlesShowLiterally_data() {
            return [
                { tag: "bold", title: "<b>x</b>" },
                { tag: "open tag", title: "a<b" },
                { tag: "entity", title: "&amp;" },
                { tag: "picture", title: "<img src=x>" },
                { tag: "mixed", title: "<i>Gaming</i> & <u>Co</u>" },
            ]
        }
        function test_titlesShowLiterally(data) {
            addProfiles([data.title])
            tryVerify(function() { return findChild(menu, "profileButton1") !== null })
            const title = findChild(row(1), "profileButtonTitle")
            compare(title.text, data.title)
            compare(title.textFormat, Text.PlainText)

            row(1).removeTriggered()
            tryCompare(menu.dialog, "opened", true)
            const question = dialogPart("profileDialogRemoveQuestion")
            compare(displayed(question.text), "Are you sure you want to remove the profile " + data.title + "?")
            menu.dialog.close()

            const move = popup(menu.dialog, "profileDialogMoveQuestion")
            move.appName = data.title
            move.otherTitle = data.title
            compare(displayed(move.bodyText), "\"" + data.title + "\" is already connected to profile "
                    + data.title + ". Do you want to assign it to this profile instead?")
        }

        function test_dragReordersAndKeepsTheSelection() {
            addProfiles(["B", "C"])
            ProfilesModel.setData(ProfilesModel.index(0, 0), "A", 256)
            ProfilesModel.selectedProfile = 0
            tryVerify(function() { return findChild(menu, "profileButton2") !== null })
            const first = row(0)
            hover(first)
            const handle = findChild(first, "profileButtonDragHandle")
            tryCompare(handle, "opacity", 1)
            const start = handle.mapToItem(menu.list, handle.width / 2, handle.height / 2)
            mousePress(handle, handle.width / 2, handle.height / 2)
            verify(first.dragActive)
            for (let step = 1; step <= 14; ++step)
                mouseMove(menu.list, start.x, start.y + step * 10)
            compare(menu.dragTarget, 2)
            // The rows between shift up to show the gap.
            tryCompare(row(1), "y", 0)
            tryCompare(row(2), "y", 70)
            mouseRelease(menu.list, start.x, start.y + 140)
            compare(titles(), ["B", "C", "A"])
            compare(selectedTitle(), "A")
            tryCompare(row(2), "y", 140)
            compare(row(2).profileTitle, "A")
        }

        function test_exportAndImport() {
            ProfilesModel.setData(ProfilesModel.index(0, 0), "Work", 256)
            row(0).exportTriggered()
            compare(menu.request.title, "Select file to export")
            compare(menu.request.nameFilters, ["ZEL profile files (*.vorlanprofile)"])
            compare(menu.request.defaultName, "Work")
            verify(menu.request.saving)
            compare(menu.collapseAllowed, false)
            const file = TestDesktop.fileUrl("work.vorlanprofile")
            menu.answerFile(file)
            menu.closeFileRequest(TestDesktop.fileUrl("exports"))
            verify(TestDesktop.fileExists(file))
            // The dialog's folder is remembered for the next time.
            compare(PathsSettings.getFolder(PathsSettings.ProfilesExportImport), TestDesktop.fileUrl("exports"))
            compare(menu.collapseAllowed, true)

            mouseClick(findChild(menu, "profilesExport"))
            compare(menu.request.defaultName, "Vorlan_profiles")
            menu.closeFileRequest(TestDesktop.fileUrl(""))

            mouseClick(findChild(menu, "profilesImport"))
            compare(menu.request.title, "Select file to import")
            compare(menu.request.defaultName, "")
            verify(!menu.request.saving)
            menu.answerFile(file)
            menu.closeFileRequest(TestDesktop.fileUrl(""))
            // The file is read and checked away from the interface.
            tryVerify(function() { return titles().length === 2 }, 10000)
            compare(titles(), ["Work", "Work"])
            compare(ProfilesModel.selectedProfile, 1)
        }

        // A title never names another folder for its export file.
        function test_exportFileNameOfATitle_data() {
            return [
                { tag: "plain", title: "Work", name: "Work" },
                { tag: "folders", title: "../Home/Work", name: "__Home_Work" },
                { tag: "refused characters", title: "a:b*c?\"d<e>f|g\\h", name: "a_b_c__d_e_f_g_h" },
            ]
        }
        function test_exportFileNameOfATitle(data) {
            ProfilesModel.setData(ProfilesModel.index(0, 0), data.title, 256)
            row(0).exportTriggered()
            compare(menu.request.defaultName, data.name)
            menu.closeFileRequest(TestDesktop.fileUrl(""))
        }

        // Export opens where the user last was, or in the home folder when
        // that folder is gone; the proposed name survives URL characters.
        function test_exportOpensInAnExistingFolder() {
            const home = Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation)
            PathsSettings.setFolder(PathsSettings.ProfilesExportImport, TestDesktop.fileUrl("gone"))
            ProfilesModel.setData(ProfilesModel.index(0, 0), "Work #1 50%", 256)
            row(0).exportTriggered()
            compare(menu.request.folder, home)
            compare(menu.request.suggestedFile.toString(), home + "/Work %231 50%25") // "#" stays in the name
            menu.closeFileRequest(TestDesktop.fileUrl(""))

            PathsSettings.setFolder(PathsSettings.ProfilesExportImport, TestDesktop.fileUrl(""))
            mouseClick(findChild(menu, "profilesExport"))
            compare(menu.request.folder, TestDesktop.fileUrl(""))
            compare(menu.request.suggestedFile, TestDesktop.fileUrl("Vorlan_profiles"))
            menu.closeFileRequest(TestDesktop.fileUrl(""))
        }

        function test_failedTransfersSayWhat_data() {
            return [
                { tag: "import", open: "profilesImport", operation: "import",
                  reason: "\n\nThe file is not an export of profiles, or it is damaged." },
                { tag: "export", open: "profilesExport", operation: "export", reason: "" },
            ]
        }
        function test_failedTransfersSayWhat(data) {
            mouseClick(findChild(menu, data.open))
            // A file that is no export, or a folder that cannot be written.
            const file = data.operation === "import" ? TestDesktop.makeTextFile("bad.vorlanprofile", "{}")
                                                     : TestDesktop.fileUrl("missing/folder/all.vorlanprofile")
            menu.answerFile(file)
            menu.closeFileRequest(TestDesktop.fileUrl(""))
            const failure = findChild(menu, "profilesTransferFailure")
            tryCompare(failure, "opened", true)
            compare(failure.headerText, "Your help is needed!")
            // An import says why the file was refused.
            compare(failure.bodyText, "Failed to " + data.operation + " profiles. Please check the file and try again."
                                      + data.reason)
            failure.close()
            compare(titles(), ["Profile"])
        }

        function test_rowPictureFromAFile() {
            const before = pictureOf(0)
            row(0).imageRequested()
            compare(menu.request.title, "Please choose an image")
            compare(menu.request.nameFilters, ["Image files (*.jpg *.jpeg *.png *.webp *.gif)"])
            // Not a picture: the menu is busy while the decoder reads it, then
            // says why it was refused, and the picture stays.
            imageChecks.clear()
            menu.answerFile(TestDesktop.makeTextFile("fake.png", "no picture"))
            verify(menu.pictureCheck.busy)
            verify(findChild(menu, "profileImageBusy").visible)
            // Once the wait shows, it says what it waits for, as the Screen page does.
            const busy = findChild(menu, "profileImageBusy")
            compare(busy.text, "Opening the picture...")
            imageChecks.wait(20000)
            verify(!imageChecks.signalArguments[0][1])
            compare(imageChecks.signalArguments[0][2], "The file is no BMP, GIF, JPEG, PNG or WebP picture")
            const refusal = findChild(menu, "profileImageRefusal")
            tryCompare(refusal, "opened", true)
            verify(!findChild(menu, "profileImageBusy").visible)
            compare(refusal.headerText, "This picture cannot be opened")
            compare(refusal.bodyText, "The file is no BMP, GIF, JPEG, PNG or WebP picture")
            refusal.close()
            tryCompare(refusal, "visible", false)
            compare(pictureOf(0), before)
            menu.answerFile(TestDesktop.makeImage("cyan.png"))
            menu.closeFileRequest(TestDesktop.fileUrl(""))
            tryVerify(() => pictureOf(0) !== before, 20000)
            verify(pictureOf(0).indexOf("data:image/webp;base64,") === 0)
            compare(String(row(0).profilePicture), pictureOf(0))
        }

        function test_linkingPrograms() {
            row(0).editTriggered()
            tryCompare(menu.dialog, "opened", true)
            const add = dialogPart("profileDialogAddApp")
            const message = popup(menu.dialog, "profileDialogMessage")
            // Programs are linked only while linking is switched on.
            mouseClick(dialogPart("profileDialogLinkSwitch"))
            verify(!add.enabled)
            mouseClick(dialogPart("profileDialogLinkSwitch"))
            verify(add.enabled)

            mouseClick(add)
            compare(menu.request.title, "Please choose an app")
            menu.answerFile(TestDesktop.makeTextFile("notes.txt", "not a program"))
            tryCompare(message, "opened", true)
            compare(message.bodyText, "Failed to link the executable. The file doesn't contain a valid path to the installation folder.")
            message.close()
            compare(AppsModel.rowCount(), 0)

            const editor = TestDesktop.makeExecutable("editor")
            menu.answerFile(editor)
            compare(AppsModel.rowCount(), 1)
            menu.answerFile(editor)
            tryCompare(message, "opened", true)
            compare(message.bodyText, "<b>EDITOR</b> is already connected to this profile.")
            message.close()
            menu.answerFile(TestDesktop.makeExecutable("player"))
            verify(add.visible)
            menu.answerFile(TestDesktop.makeExecutable("browser"))
            // A fourth program cannot be added.
            compare(AppsModel.rowCount(), 3)
            verify(!add.visible)
            menu.closeFileRequest(TestDesktop.fileUrl(""))

            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(appsOf(0).length, 3)
            verify(appsOf(0)[0].endsWith("/editor"))
        }

        function test_linkingAProgramOfAnotherProfileMovesIt() {
            const game = TestDesktop.makeExecutable("game")
            ProfilesModel.setData(ProfilesModel.index(0, 0), "Work", 256)
            ProfilesModel.setData(ProfilesModel.index(0, 0), [game.toString().replace("file://", "")], 258)
            addProfiles(["Games"])
            tryVerify(function() { return findChild(menu, "profileButton1") !== null })
            row(1).editTriggered()
            tryCompare(menu.dialog, "opened", true)
            mouseClick(dialogPart("profileDialogAddApp"))
            menu.answerFile(game)
            const question = popup(menu.dialog, "profileDialogMoveQuestion")
            tryCompare(question, "opened", true)
            compare(question.bodyText, "\"GAME\" is already connected to profile <b>Work</b>.<br> Do you want to assign it to this profile instead?")
            question.accept()
            // Gone from the other profile at once.
            compare(appsOf(0).length, 0)
            compare(AppsModel.rowCount(), 1)
            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(appsOf(1).length, 1)
        }

        function test_unlinkingAsksFirst() {
            ProfilesModel.setData(ProfilesModel.index(0, 0), [TestDesktop.makeExecutable("editor").toString().replace("file://", "")], 258)
            row(0).editTriggered()
            tryCompare(menu.dialog, "opened", true)
            compare(AppsModel.rowCount(), 1)
            const link = findChild(menu.dialog.contentItem, "linkedAppRemove").parent
            hover(link)
            const trash = findChild(link, "linkedAppRemove")
            tryCompare(trash, "visible", true)
            mouseClick(trash)
            const question = findChild(link, "linkedAppUnlinkQuestion")
            tryCompare(question, "opened", true)
            compare(question.bodyText, "Do you want to unlink EDITOR from Profile?")
            question.accept()
            compare(AppsModel.rowCount(), 0)
            // Only the dialog's list changed; the profile keeps it until Ok.
            compare(appsOf(0).length, 1)
            clickOk()
            tryCompare(menu.dialog, "visible", false)
            compare(appsOf(0).length, 0)
        }

        function test_draggingNearTheBottomScrolls() {
            const names = []
            for (let i = 1; i < 12; ++i)
                names.push("P" + i)
            addProfiles(names)
            ProfilesModel.setData(ProfilesModel.index(0, 0), "P0", 256)
            ProfilesModel.selectedProfile = 0
            tryCompare(menu.list, "contentY", 0)
            verify(menu.list.contentHeight > menu.list.height)
            const first = row(0)
            hover(first)
            const handle = findChild(first, "profileButtonDragHandle")
            tryCompare(handle, "opacity", 1)
            // The pointer's moves in the list's coordinates: the handle moves with the row.
            const start = handle.mapToItem(menu.list, handle.width / 2, handle.height / 2)
            mousePress(handle, handle.width / 2, handle.height / 2)
            // Down to the last visible row, into the lower scroll zone.
            const bottom = menu.list.height - 40
            for (let y = start.y; y <= bottom; y += 20)
                mouseMove(menu.list, start.x, y)
            tryVerify(function() { return menu.list.contentY > 0 })
            tryCompare(menu.list, "contentY", menu.list.contentHeight - menu.list.height)
            compare(menu.dragTarget, 11)
            mouseRelease(menu.list, start.x, bottom)
            compare(titles()[11], "P0")
            compare(selectedTitle(), "P0")
        }

        // With many profiles only the rows in view (and a row around them) are
        // made; a row is made when it comes into view and is kept after.
        function test_rowsAreMadeAsTheyComeIntoView() {
            const names = []
            for (let i = 1; i < 40; ++i)
                names.push("P" + i)
            addProfiles(names)
            ProfilesModel.selectedProfile = 0
            // A menu made over the stored profiles, as at start-up.
            menu.destroy()
            menu = createTemporaryObject(menuComponent, scene)
            expand()
            tryCompare(menu.list, "contentY", 0)
            verify(row(0))
            const made = function() {
                let count = 0
                for (let i = 0; i < 40; ++i)
                    count += findChild(menu, "profileButton" + i) !== null ? 1 : 0
                return count
            }
            const inView = Math.ceil(menu.list.height / menu.rowSpace) + 2
            verify(made() <= inView, made() + " rows made for " + inView + " in view")
            compare(findChild(menu, "profileButton39"), null)
            compare(menu.rowTitle(39), "P39") // titles are known without their row

            ProfilesModel.selectedProfile = 39
            tryVerify(function() { return findChild(menu, "profileButton39") !== null })
            compare(row(39).profileTitle, "P39")
            menu.list.contentY = 0
            verify(row(39)) // kept
        }

        function test_keyboardFocusIsShared() {
            compare(ZelGlobals.profileMenuHasTabFocus, false)
            findChild(menu, "profilesAdd").forceActiveFocus()
            compare(ZelGlobals.profileMenuHasTabFocus, true)
            compare(menu.collapseAllowed, false)
            findChild(menu, "profilesAdd").focus = false
            compare(ZelGlobals.profileMenuHasTabFocus, false)
        }

        function test_menuExpandsWhileInUse() {
            mouseMove(scene, scene.width - 5, scene.height - 5)
            tryCompare(menu, "width", 90)
            menu.openDialog(ZelProfileDialog.Mode.Create, -1)
            tryCompare(menu, "width", 300)
            verify(!menu.collapseAllowed)
            menu.dialog.close()
            tryCompare(menu.dialog, "visible", false)
            tryCompare(menu, "width", 90)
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
