import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtTest 1.15
import Controls 1.0
import "../fakes"

Item {
    id: scene
    width: 600
    height: 600

    FakeTranslator { id: translator }

    Component {
        id: layoutComponent
        DialogColumnLayout {
            property alias first: first
            property alias hidden: hidden

            translator: translator
            width: 300
            spacing: 10

            Rectangle { id: first; implicitHeight: 20 }
            // The preferred height wins over the implicit one.
            Rectangle { implicitHeight: 5; Layout.preferredHeight: 30 }
            // A minimum counts when it is larger.
            Rectangle { implicitHeight: 10; Layout.minimumHeight: 15 }
            Rectangle { id: hidden; implicitHeight: 100; visible: false }
            // No height and no margins: not counted, not even for spacing.
            Item {}
            // Margins alone count.
            Item { Layout.topMargin: 3; Layout.bottomMargin: 1 }
        }
    }

    TestCase {
        name: "DialogColumnLayout"
        when: windowShown

        function test_heightSumsCountedChildren() {
            const layout = createTemporaryObject(layoutComponent, scene)
            // 20 + 30 + 15 + 4, and three gaps of 10
            compare(layout.implicitHeight, 99)
        }

        function test_notBoundToChildHeights() {
            const layout = createTemporaryObject(layoutComponent, scene)
            wait(10)
            layout.first.implicitHeight = 40
            wait(10)
            compare(layout.implicitHeight, 99)
        }

        function test_visibleChildrenRecomputeNextTurn() {
            const layout = createTemporaryObject(layoutComponent, scene)
            layout.hidden.visible = true
            compare(layout.implicitHeight, 99)
            tryCompare(layout, "implicitHeight", 209)
        }

        function test_languageChangeRecomputes() {
            const layout = createTemporaryObject(layoutComponent, scene)
            layout.first.implicitHeight = 40
            translator.languageChanged()
            tryCompare(layout, "implicitHeight", 119)
        }

        function test_widthChangeRecomputes() {
            const layout = createTemporaryObject(layoutComponent, scene)
            layout.first.implicitHeight = 40
            layout.width = 280
            tryCompare(layout, "implicitHeight", 119)
        }

        function test_keepsHeightWhenNothingCounts() {
            const layout = createTemporaryObject(layoutComponent, scene)
            for (let i = 0; i < layout.children.length; ++i)
                layout.children[i].visible = false
            wait(10)
            compare(layout.implicitHeight, 99)
        }

        // A popup's text of another language needs another height while it
        // stays open.
        function test_openDialogFollowsLanguage() {
            const popup = createTemporaryObject(popupComponent, scene)
            popup.contentItem.translator = translator
            popup.open()
            tryCompare(popup, "opened", true)
            const before = popup.height
            popup.bodyText = "A much longer text that wraps onto several lines in the popup, "
                    + "the way a translation into another language often does, and then some more words."
            translator.languageChanged()
            tryVerify(() => popup.height > before + 10, 1000, "popup grew: " + before + " -> " + popup.height)
        }
    }

    Component {
        id: popupComponent
        ZelPopup {
            headerText: "Header"
            bodyText: "Short"
        }
    }
}
