import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import CppTypes 1.0
import Global 1.0
import "qrc:/Screens/AppSettings"
import "../fakes"

// The application settings dialog: its pages, the language and theme
// choices, and the page it opens on.
Item {
    id: scene

    width: 1360
    height: 840

    FakeTranslator { id: fakeTranslator }
    FakeSettingsAccessor { id: fakeSettings }
    FakeBusyFlag { id: fakeUpdates }

    Component {
        id: dialogComponent
        SettingsDialog {
            parent: scene
            translator: fakeTranslator
            settingsAccessor: fakeSettings
            updateModule: fakeUpdates
        }
    }

    TestCase {
        name: "SettingsDialog"
        when: windowShown

        function init() {
            fakeTranslator.language = Translator.English
            fakeTranslator.unavailable = []
            fakeSettings.currentTheme = "system"
            fakeUpdates.updateAvailable = false
        }

        function openDialog() {
            const dialog = createTemporaryObject(dialogComponent, scene)
            verify(dialog)
            dialog.open()
            tryCompare(dialog, "opened", true)
            waitForRendering(dialog.contentItem)
            return dialog
        }

        function menu(dialog, index) {
            const entry = findChild(dialog.contentItem, "settingsMenu_" + index)
            verify(entry, "menu " + index)
            return entry
        }

        function test_geometry() {
            const dialog = openDialog()
            compare(dialog.width, 850)
            compare(dialog.height, 470)
        }

        function test_opensOnAboutThenOnTheLastPage() {
            const dialog = openDialog()
            compare(dialog.currentIndex, 6)
            verify(findChild(dialog.currentPage, "versionText"))
            mouseClick(menu(dialog, 1))
            compare(dialog.currentIndex, 1)
            verify(findChild(dialog.currentPage, "theme_dark"))
            mouseClick(findChild(dialog.contentItem, "settingsClose"))
            tryCompare(dialog, "visible", false)
            dialog.open()
            tryCompare(dialog, "opened", true)
            compare(dialog.currentIndex, 1)
        }

        // A package's version (longer than the pages were drawn for) shows in
        // full, on one line, and the same on both pages, inside their columns.
        function test_packageVersion() {
            const running = Qt.application.version
            const version = "0.1.0+r12345.20261215.193840.g967201f0"
            Qt.application.version = version
            try {
                const dialog = openDialog()
                const about = findChild(dialog.currentPage, "versionText")
                compare(about.text, "Version Number: v" + version)
                compare(about.lineCount, 1)
                verify(!about.truncated)
                const place = about.mapToItem(dialog.currentPage, 0, 0)
                verify(place.x >= 0 && place.x + about.width <= dialog.currentPage.width + 0.5,
                       "About: " + place.x + " + " + about.width + " in " + dialog.currentPage.width)
                mouseClick(menu(dialog, 4))
                const shown = findChild(dialog.currentPage, "currentVersion")
                compare(shown.text, version)
                tryVerify(() => shown.lineCount === 1 && !shown.truncated, 5000,
                          "lines " + shown.lineCount + ", " + shown.width + " of " + shown.implicitWidth + " wide")
                const copy = findChild(dialog.currentPage, "copyVersion")
                const row = shown.parent
                tryVerify(() => shown.contentWidth <= shown.width + 0.5 && shown.x + shown.width <= copy.x
                                && copy.x + copy.width <= row.width, 5000,
                          "SW Version: " + shown.x + "+" + shown.width + " (text " + shown.contentWidth + "), copy at "
                          + copy.x + " in " + row.width)
                const label = row.children[0]
                verify(label.width >= label.implicitWidth - 0.5, "the label before it keeps its room")
            } finally {
                Qt.application.version = running
            }
        }

        // A version longer than the page has room for stays on one line,
        // shortened in the middle; pointed at, it shows whole in a tooltip.
        function test_versionLongerThanThePage() {
            const running = Qt.application.version
            const version = "0.1.0+git20261215.193840.967201f0" + "-local".repeat(12)
            Qt.application.version = version
            try {
                const dialog = openDialog()
                mouseClick(menu(dialog, 4))
                const shown = findChild(dialog.currentPage, "currentVersion")
                tryVerify(() => shown.truncated, 5000)
                compare(shown.lineCount, 1)
                verify(shown.x + shown.width <= shown.parent.width + 0.5)
                const tip = findChild(dialog.currentPage, "currentVersionTip")
                compare(tip.visible, false)
                mouseMove(shown, shown.width / 2, shown.height / 2)
                tryCompare(tip, "visible", true)
                compare(tip.text, version)
            } finally {
                Qt.application.version = running
            }
        }

        function test_menuEntries() {
            const dialog = openDialog()
            const titles = []
            for (let i = 0; i < 7; ++i) {
                const entry = menu(dialog, i)
                if (entry.visible)
                    titles.push(entry.text)
            }
            compare(titles, ["Language", "Theme", "Shortcuts", "SW Version", "About"])
            compare(menu(dialog, 6).selected, true)
        }

        function test_swVersionDotWhileAnUpdateExists() {
            const dialog = openDialog()
            const dot = findChild(menu(dialog, 4), "menuDot")
            compare(dot.visible, false)
            fakeUpdates.updateAvailable = true
            compare(dot.visible, true)
        }

        function test_languagePage() {
            const dialog = openDialog()
            mouseClick(menu(dialog, 0))
            waitForRendering(dialog.contentItem)
            const page = dialog.currentPage
            const german = findChild(page, "language_" + Translator.German)
            const english = findChild(page, "language_" + Translator.English)
            compare(english.selected, true)
            compare(german.selected, false)
            compare(german.text, "German")
            // Each language by its own name as well, whatever the interface's language.
            const names = []
            for (let value = Translator.English; value <= Translator.Chinese_Taiwan; ++value) {
                const button = findChild(page, "language_" + value)
                const translated = findChild(button, "translatedName")
                names.push(findChild(button, "nativeName").text + (translated.visible ? " / " + translated.text : ""))
            }
            compare(names, ["English", "Deutsch / German", "한국어 / Korean", "日本語 / Japanese",
                            "Українська / Ukrainian", "简体中文 / Chinese (China)", "繁體中文 / Chinese (Taiwan)"])
            mouseClick(german)
            compare(fakeTranslator.language, Translator.German)
            compare(german.selected, true)
            compare(english.selected, false)
            // Four rows, filled column by column.
            const korean = findChild(page, "language_" + Translator.Korean)
            const ukrainian = findChild(page, "language_" + Translator.Ukrainian)
            compare(ukrainian.x > english.x, true)
            compare(ukrainian.y, english.y)
            compare(korean.x, english.x)
            compare(korean.y - german.y, german.y - english.y)
            compare(german.y - english.y, 60 + 20)
        }

        function test_languageHiddenWhenNotAvailable() {
            fakeTranslator.unavailable = [Translator.Japanese]
            const dialog = openDialog()
            mouseClick(menu(dialog, 0))
            compare(findChild(dialog.currentPage, "language_" + Translator.Japanese).visible, false)
            compare(findChild(dialog.currentPage, "language_" + Translator.Korean).visible, true)
        }

        function test_themePage_data() {
            return [ { tag: "system", name: "system" }, { tag: "light", name: "light" }, { tag: "dark", name: "dark" } ]
        }

        function test_themePage(data) {
            fakeSettings.currentTheme = data.name === "dark" ? "light" : "dark"
            const dialog = openDialog()
            mouseClick(menu(dialog, 1))
            waitForRendering(dialog.contentItem)
            const button = findChild(dialog.currentPage, "theme_" + data.name)
            compare(button.selected, false)
            mouseClick(button)
            compare(fakeSettings.currentTheme, data.name)
            compare(button.selected, true)
        }

        // Only the current page exists.
        function test_onlyTheCurrentPageIsLoaded() {
            const dialog = openDialog()
            mouseClick(menu(dialog, 0))
            verify(findChild(dialog.currentPage, "language_0"))
            tryVerify(() => findChild(dialog.contentItem, "versionText") === null)
        }
    }
}
