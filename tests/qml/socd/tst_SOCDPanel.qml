import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Global 1.0
import "qrc:/Screens"
import "../fakes"

// The Vernil Step screen over the real feature, the real list model and the
// emulated keyboard, inside the main content so that the device panel's key
// clicks reach the pairs as they do in the program.
Item {
    id: scene
    width: 1360
    height: 840

    FakeDeviceFeatures { id: fakeFeatures }

    Component {
        id: contentComponent
        MainContent {
            anchors.fill: parent
            features: fakeFeatures
        }
    }

    TestCase {
        name: "SOCDPanel"
        when: windowShown

        property var feature: null
        property var content: null

        function open() {
            feature = SocdRig.create()
            verify(feature, "the feature initialises against the emulated keyboard")
            feature.enabled = true
            fakeFeatures.socd = feature
            content = createTemporaryObject(contentComponent, scene)
            verify(content)
            content.currentScreen = MainContent.Screen.SOCD
            tryVerify(() => content.socdShown, 3000, "panel " + content.socdPanel + " device panel " + content.devicePanelItem + " screen " + content.currentScreen + " " + content.availableScreens)
            return content.socdPanel
        }

        function cleanup() {
            fakeFeatures.socd = null
            if (content)
                content.destroy()
            content = null
            feature = null
            wait(0)
            SocdRig.reset()
            TestDesktop.reset()
        }

        // A click on the keyboard picture of the device panel.
        function clickKey(key, index) {
            content.devicePanelItem.onKeyClicked(key, index)
            wait(0) // the panel assigns on the next turn of the event loop
        }

        function waitWrites() {
            tryVerify(() => SocdRig.settled())
        }

        function test_addingAPairWithTwoKeyClicks() {
            const panel = open()
            compare(SOCDListModel.rowCount(), 1, "the default pair (A, D)")
            // (A, D) is taken: a new pair gets other keys.
            mouseClick(findChild(panel, "addPair"))
            compare(SOCDListModel.rowCount(), 2)
            compare(SOCDListModel.selectedIndex, 1)
            compare(panel.selectedSlot, 0)
            compare(content.devicePanelItem.socdSlotActive, true)

            clickKey(DeviceKeys.Key_A, 8)
            compare(panel.firstBoundKey, DeviceKeys.Key_Unknown, "A is locked by the first pair")
            clickKey(DeviceKeys.Key_W, 13)
            compare(panel.firstBoundKey, DeviceKeys.Key_W)
            compare(panel.selectedSlot, 1, "the second slot waits next")
            clickKey(DeviceKeys.Key_S, 14)
            compare(panel.selectedSlot, -1)
            compare(SOCDListModel.currentFirstKey, DeviceKeys.Key_W)
            compare(SOCDListModel.currentSecondKey, DeviceKeys.Key_S)
            compare(Array.from(SOCDListModel.lockedKeys).length, 4)
            // A write may not have begun when the click returns: each step waits for its result.
            tryVerify(() => SocdRig.enablingByte(13) === 1 && SocdRig.enablingByte(14) === 1
                            && SocdRig.pairsEntry(13) === "0e000000" && SocdRig.pairsEntry(14) === "0d000000")
            waitWrites()

            // A new rule rewrites both entries.
            mouseClick(findChild(panel, "modeAbsolute"))
            compare(panel.selectedMode, SOCDPair.First)
            verify(findChild(panel, "priority1").visible)
            mouseClick(findChild(panel, "priority1"))
            compare(panel.selectedMode, SOCDPair.Second)
            tryVerify(() => SocdRig.pairsEntry(13) === "0e200000" && SocdRig.pairsEntry(14) === "0d100000")
            waitWrites()

            // Removing writes zeros.
            tryVerify(() => findChild(panel, "pair1") !== null, 5000, "the list shows the second pair")
            mouseClick(findChild(findChild(panel, "pair1"), "removePair"))
            compare(SOCDListModel.rowCount(), 1)
            compare(SOCDListModel.selectedIndex, 0)
            tryVerify(() => SocdRig.enablingByte(13) === 0 && SocdRig.pairsEntry(14) === "00000000")
        }

        function test_firstPairIsAtoD() {
            const panel = open()
            compare(SOCDListModel.rowCount(), 1)
            compare(SOCDListModel.selectedIndex, 0)
            compare(panel.boundKeys, [DeviceKeys.Key_A, DeviceKeys.Key_D])
            compare(content.devicePanelItem.socdBoundKeys, [DeviceKeys.Key_A, DeviceKeys.Key_D])
            compare(findChild(panel, "slot0").keyText, "A")
            compare(findChild(panel, "pairsCaption").text, "Keys combinations (1/5)")
        }

        function test_lockedKeyIsRefusedUnlessItIsTheSlotsOwn() {
            const panel = open()
            mouseClick(findChild(panel, "slot0"))
            compare(panel.selectedSlot, 0)
            clickKey(DeviceKeys.Key_D, 20)
            compare(panel.firstBoundKey, DeviceKeys.Key_A, "D belongs to the pair's other slot")
            compare(panel.selectedSlot, 0)
            clickKey(DeviceKeys.Key_A, 8)
            compare(panel.firstBoundKey, DeviceKeys.Key_A, "the slot's own key is taken again")
            clickKey(DeviceKeys.Key_Q, 10)
            compare(panel.firstBoundKey, DeviceKeys.Key_Q)
            compare(SOCDListModel.currentFirstKey, DeviceKeys.Key_Q)
            compare(panel.selectedSlot, -1)
            keyClick(Qt.Key_Escape)
        }

        function test_macLayerShowsItsOwnList() {
            const panel = open()
            compare(Array.from(content.devicePanelItem.additionalLayers),
                    [LayersParameters.WinDefault, LayersParameters.MacDefault])
            content.devicePanelItem.selectedLayer = LayersParameters.MacDefault
            compare(feature.activeLayer, LayersParameters.MacDefault)
            compare(panel.selectedLayer, LayersParameters.MacDefault)
            compare(SOCDListModel.rowCount(), 1, "the Mac layer's own default pair")
            SOCDListModel.remove(0)
            compare(SOCDListModel.rowCount(), 0)
            content.devicePanelItem.selectedLayer = LayersParameters.WinDefault
            compare(SOCDListModel.rowCount(), 1)
        }

        function test_offTextAndHelp() {
            const panel = open()
            feature.enabled = false
            verify(findChild(panel, "offText").visible)
            compare(findChild(panel, "offText").text, "Vernil step is turned off. Turn on the toggle above, or press "
                    + panel.keyText(DeviceKeys.Key_Fn) + " + " + panel.keyText(DeviceKeys.Key_LeftShift) + " to get started.")
            compare(panel.lockedKeys, [])
            mouseClick(findChild(panel, "socdSwitch"))
            compare(feature.enabled, true)
            findChild(panel, "howItWorks").clicked()
            tryVerify(() => panel.helpDialog.opened)
            const close = findChild(panel.helpDialog.contentItem, "closeHelp")
            verify(close)
            mouseClick(close)
            tryVerify(() => !panel.helpDialog.visible)
        }
    }
}
