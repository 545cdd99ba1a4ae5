import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import Controls 1.0
import "../fakes"

Item {
    id: scene
    width: 800
    height: 600

    FakeSettingsAccessor { id: settings }

    Component {
        id: spinComponent
        Column {
            property alias spin: spin
            property alias after: after
            ZelSpinBox { id: spin; from: 5; to: 100; value: 20 }
            ZelTextField { id: after }
        }
    }

    Component {
        id: checkableComponent
        ZelCheckableSpinBox { title: "Sleep"; from: 1; to: 60; value: 10 }
    }

    Component {
        id: tabComponent
        ZelTabButton { iconName: "keys"; selected: false; text: "User Keys" }
    }

    Component {
        id: panelTabsComponent
        Row {
            property alias first: first
            property alias second: second
            property alias third: third
            ZelButton { id: first; text: "before" }
            ZelPanelTabButton { id: second; selected: true; text: "Shown" }
            ZelPanelTabButton { id: third; selected: false; text: "Other" }
        }
    }

    Component {
        id: buttonComponent
        ZelButton { text: "Apply" }
    }

    Component {
        id: recordingComponent
        ZelMacroRecordingButton { x: 10; y: 300 }
    }
    Component {
        id: effectComponent
        ZelEffectButton { x: 10; y: 350 }
    }
    Component {
        id: overlayComponent
        ZelBusyIndicatorOverlay { visibleDelay: 200 }
    }

    Component {
        id: sliderComponent
        ZelSlider { width: 200; minValue: 0; maxValue: 10; value: 2 }
    }

    Component {
        id: comboComponent
        ZelComboBox { model: ["en", "de"]; translationFunc: entry => entry === "de" ? "Deutsch" : "English" }
    }

    Component {
        id: imageComponent
        Image {}
    }

    TestCase {
        id: testCase
        name: "Controls"
        when: windowShown

        function cleanup() {
            ZelColor.settingsAccessor = null
        }

        function typeText(item, text) {
            item.forceActiveFocus()
            item.selectAll()
            for (const ch of text)
                keyClick(ch)
        }

        function test_spinBoxTakesTheTextOnlyWhenFocusLeaves() {
            const form = createTemporaryObject(spinComponent, scene)
            const input = form.spin.contentItem
            typeText(input, "42")
            compare(form.spin.value, 20)
            form.after.forceActiveFocus()
            compare(form.spin.value, 42)
        }

        function test_spinBoxEnterMovesFocusOn() {
            const form = createTemporaryObject(spinComponent, scene)
            typeText(form.spin.contentItem, "33")
            keyClick(Qt.Key_Return)
            verify(form.after.activeFocus)
            compare(form.spin.value, 33)
        }

        function test_spinBoxFallsBackToFrom_data() {
            return [
                { tag: "empty", typed: "", expected: 5 },
                { tag: "below from", typed: "2", expected: 5 },
                { tag: "in range", typed: "77", expected: 77 },
            ]
        }

        function test_spinBoxFallsBackToFrom(data) {
            const form = createTemporaryObject(spinComponent, scene)
            typeText(form.spin.contentItem, data.typed)
            if (data.typed === "")
                keyClick(Qt.Key_Backspace)
            form.after.forceActiveFocus()
            compare(form.spin.value, data.expected)
            compare(form.spin.contentItem.text, String(data.expected))
        }

        function test_spinBoxRefusesMoreThanTo() {
            const form = createTemporaryObject(spinComponent, scene)
            typeText(form.spin.contentItem, "1000")
            form.after.forceActiveFocus()
            verify(form.spin.value <= 100, form.spin.value)
        }

        function test_checkableSpinBoxPassesValuesOnlyWhileChecked() {
            const box = createTemporaryObject(checkableComponent, scene)
            tryCompare(box.spinBox, "value", 10)
            compare(box.spinBox.enabled, false)

            box.checked = true
            box.spinBox.increase()
            box.spinBox.valueModified()
            compare(box.value, 11)

            // An outside change shows in the spin box, queued.
            box.value = 30
            tryCompare(box.spinBox, "value", 30)
        }

        function test_checkableSpinBoxWaitsForTheArrowRelease() {
            const box = createTemporaryObject(checkableComponent, scene, { checked: true })
            tryCompare(box.spinBox, "value", 10)
            const up = box.spinBox.up.indicator
            mousePress(up, up.width / 2, up.height / 2)
            tryVerify(() => box.spinBox.value > 10)
            compare(box.value, 10)
            mouseRelease(up, up.width / 2, up.height / 2)
            compare(box.value, box.spinBox.value)
            verify(box.value > 10)
        }

        function test_tabIcon_data() {
            return [
                { tag: "plain", selected: false, focused: false, theme: "light", icon: "keys" },
                { tag: "selected", selected: true, focused: false, theme: "light", icon: "selected_keys" },
                { tag: "selected, focused", selected: true, focused: true, theme: "dark", icon: "selected_hovered_keys" },
                { tag: "focused, light", selected: false, focused: true, theme: "light", icon: "hovered_keys_light" },
                { tag: "focused, dark", selected: false, focused: true, theme: "dark", icon: "hovered_keys_dark" },
            ]
        }

        function test_tabIcon(data) {
            settings.currentTheme = data.theme
            ZelColor.settingsAccessor = settings
            const tab = createTemporaryObject(tabComponent, scene, { selected: data.selected })
            if (data.focused)
                tab.forceActiveFocus(Qt.TabFocusReason)
            compare(tab.iconSource, "qrc:/tab_icons/" + data.icon + ".svg")
        }

        function test_tabIconFollowsTheTheme() {
            settings.currentTheme = "light"
            ZelColor.settingsAccessor = settings
            const tab = createTemporaryObject(tabComponent, scene)
            tab.forceActiveFocus(Qt.TabFocusReason)
            compare(tab.iconSource, "qrc:/tab_icons/hovered_keys_light.svg")
            settings.currentTheme = "dark"
            compare(tab.iconSource, "qrc:/tab_icons/hovered_keys_dark.svg")
        }

        function test_tabbingOntoTheShownPanelTabPassesOn() {
            const row = createTemporaryObject(panelTabsComponent, scene)
            row.first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            tryVerify(() => row.third.activeFocus, 1000, "focus skipped the shown tab")
            keyClick(Qt.Key_Backtab)
            tryVerify(() => row.first.activeFocus, 1000, "and back again")
        }

        function test_disabledLook() {
            const button = createTemporaryObject(buttonComponent, scene)
            compare(button.opacity, 1)
            compare(button.layer.enabled, false)
            button.enabled = false
            compare(button.opacity, 0.5)
            compare(button.layer.enabled, true)
            verify(button.layer.effect !== null)
            button.enabled = true
            compare(button.opacity, 1)
            compare(button.layer.enabled, false)
        }

        // Disabled, a highlighted button is as grey as any other, whatever the
        // renderer draws of the disabled look's effect.
        function test_disabledButtonIsGrey() {
            const button = createTemporaryObject(buttonComponent, scene, { highlighted: true, enabled: false })
            verify(Qt.colorEqual(button.background.color, ZelColor.defaultGrey))
            verify(Qt.colorEqual(button.contentItem.color, ZelColor.mainBlack))
            button.enabled = true
            verify(Qt.colorEqual(button.background.color, ZelColor.mainSelected))
        }

        // The recording button has no fill: its hovered label must not turn white.
        function test_recordingLabelStaysVisibleWhenHovered() {
            const button = createTemporaryObject(recordingComponent, scene, { recording: true })
            const label = button.contentItem.children[1]
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(button, "hovered", true)
            verify(Qt.colorEqual(label.color, ZelColor.mainSelected))
            compare(label.text, "Stop Recording")
        }

        // The title keeps clear of the check mark, and stays centred.
        function test_effectTitleClearsTheCheckMark() {
            const effect = createTemporaryObject(effectComponent, scene, { text: "Flowing Light", checkable: true, checked: true })
            const mark = findChild(effect, "checkMark")
            verify(mark.visible)
            const title = effect.contentItem
            verify(title.x + (title.width + title.contentWidth) / 2 <= mark.x)
            compare(effect.leftPadding, effect.rightPadding)
        }

        // An effect's name breaks between its words, never within one: a word
        // too wide is set smaller (four fifths of its type at the least), and
        // where even that does not fit, shortened with the name whole on hover.
        function test_effectNamesBreakBetweenWordsOnly_data() {
            return [
                { tag: "one word that fits smaller", text: "スペクトラム", lines: 1, truncated: false },
                { tag: "two words", text: "Sternpunkte Farbquelle", lines: 2, truncated: false },
                { tag: "a word too long", text: "Außerordentlichkeitsprüfung", lines: 1, truncated: true },
            ]
        }
        function test_effectNamesBreakBetweenWordsOnly(data) {
            const effect = createTemporaryObject(effectComponent, scene, { text: data.text, checkable: true })
            const title = effect.contentItem
            tryCompare(title, "lineCount", data.lines)
            compare(title.truncated, data.truncated)
            verify(title.fontInfo.pixelSize >= Math.ceil(effect.font.pixelSize * 0.8), title.fontInfo.pixelSize)
        }
        function test_unbrokenWords() {
            compare(ZelGlobals.unbrokenWords("カスタム 1"), "カ\u2060ス\u2060タ\u2060ム 1")
            compare(ZelGlobals.unbrokenWords("Ab c"), "A\u2060b c")
        }

        // Line breaks set for one width give way to wrapping at the item's own.
        function test_flowText_data() {
            return [
                { tag: "words", text: "switch between the modes via\nthe keyboard", flowed: "switch between the modes via the keyboard" },
                { tag: "blanks around", text: "your internet \n connection", flowed: "your internet connection" },
                { tag: "no blanks in Japanese", text: "インターネット\n接続", flowed: "インターネット接続" },
                { tag: "Latin next to Japanese", text: "Fn\nキー", flowed: "Fn キー" },
                { tag: "none", text: "one line", flowed: "one line" }
            ]
        }
        function test_flowText(data) {
            compare(ZelGlobals.flowText(data.text), data.flowed)
        }

        function test_busyOverlayBlocksAtOnceAndShowsLater() {
            const overlay = createTemporaryObject(overlayComponent, scene)
            overlay.open()
            compare(overlay.modal, true)
            compare(overlay.shown, false)
            tryCompare(overlay, "shown", true, 2000)
            overlay.close()
            compare(overlay.shown, false)
        }

        function test_toolTipDefaults() {
            const tip = createTemporaryObject(Qt.createComponent("qrc:/Controls/ZelToolTip.qml"), scene)
            compare(tip.delay, 0)
            compare(tip.timeout, 3000)
        }

        function test_sliderFollowsBothWays() {
            const slider = createTemporaryObject(sliderComponent, scene)
            slider.value = 7
            const inner = slider.children[0].children[0]
            compare(inner.value, 7)
            mouseClick(inner, 1, inner.height / 2)
            compare(slider.value, 0)
            slider.inverted = true
            mouseClick(inner, 1, inner.height / 2)
            compare(slider.value, 10)
        }

        function test_comboBoxShowsTranslatedEntries() {
            const combo = createTemporaryObject(comboComponent, scene, { currentIndex: 1 })
            compare(combo.displayText, "Deutsch")
        }

        // Every picture a shared control names is compiled in.
        function test_picturesExist_data() {
            const pictures = ["close", "feedback", "minimize", "settings", "copy", "chevron_up", "chevron_down",
                              "color_triangle", "color_triangle_white", "exclamation_transparent",
                              "attention_tag", "rainbow", "import", "export"]
            const rows = pictures.map(name => ({ tag: name, url: "qrc:/" + name + ".svg" }))
            rows.push({ tag: "loader", url: "qrc:/loader/loader_red.png" })
            const tabs = ["lighting", "keys", "socd", "haptics", "pointer", "performance", "screen", "modtap", "sound"]
            for (const name of tabs) {
                for (const pattern of ["%1", "selected_%1", "selected_hovered_%1", "hovered_%1_light", "hovered_%1_dark"]) {
                    const file = pattern.arg(name)
                    rows.push({ tag: "tab " + file, url: "qrc:/tab_icons/" + file + ".svg" })
                }
            }
            return rows
        }

        function test_picturesExist(data) {
            const image = createTemporaryObject(imageComponent, scene, { source: data.url })
            tryCompare(image, "status", Image.Ready)
            verify(image.implicitWidth > 0)
        }
    }
}
