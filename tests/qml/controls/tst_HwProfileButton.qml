import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import Controls 1.0

Item {
    id: scene
    width: 200
    height: 100

    Component {
        id: buttonComponent
        ZelHwProfileButton { width: 30; height: 30; text: "2"; checkable: true }
    }

    TestCase {
        name: "HwProfileButton"
        when: windowShown

        function fillOf(button) {
            const ring = button.background
            for (let i = 0; i < ring.children.length; ++i) {
                if (ring.children[i].objectName === "fill")
                    return ring.children[i]
            }
            return null
        }

        function test_stateColours() {
            const button = createTemporaryObject(buttonComponent, scene, { x: 20, y: 20 })
            const fill = fillOf(button)
            verify(fill)
            compare(button.font.pixelSize, ZelFont.smallRegular.pixelSize)
            compare(button.background.radius, 15)
            compare(fill.width, 24)
            compare(button.background.color, Qt.rgba(0, 0, 0, 0))

            compare(button.background.border.width, 0)
            compare(fill.color, ZelColor.defaultGrey)
            compare(button.contentItem.color, ZelColor.mainBlack)
            compare(button.contentItem.text, "2")

            mouseMove(button, 15, 15)
            tryCompare(button, "hovered", true)
            compare(button.background.border.width, 1)
            compare(fill.color, ZelColor.itemGrey)
            compare(button.background.border.color, ZelColor.itemGrey)

            button.highlighted = true
            compare(fill.color, ZelColor.mainSelected)
            compare(button.background.border.color, ZelColor.mainSelected)
            compare(button.contentItem.color, ZelColor.selected)

            mouseMove(scene, 190, 90)
            tryCompare(button, "hovered", false)
            compare(button.background.border.width, 1)
        }

        function test_clickAndDisabledLook() {
            const button = createTemporaryObject(buttonComponent, scene, { x: 20, y: 20 })
            const clicked = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: \"clicked\" }", scene)
            clicked.target = button
            mouseClick(button)
            compare(clicked.count, 1)
            verify(button.checked)

            button.enabled = false
            compare(button.opacity, 0.5)
            mouseClick(button)
            compare(clicked.count, 1)
        }
    }
}
