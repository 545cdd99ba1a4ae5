import QtQuick 2.15
import QtTest 1.15
import Controls 1.0

Item {
    id: scene
    width: 300
    height: 200

    Component {
        id: statusComponent
        ZelBatteryStatus {
            x: 100
            y: 100
        }
    }

    TestCase {
        name: "BatteryStatus"
        when: windowShown

        function image(status) {
            return status.children[0]
        }

        function test_picture_data() {
            return [
                { tag: "critical wins over charging", level: 3, charging: true, critical: true, picture: "critical" },
                { tag: "charging", level: 3, charging: true, critical: false, picture: "charging" },
                { tag: "76", level: 76, charging: false, critical: false, picture: "100" },
                { tag: "75", level: 75, charging: false, critical: false, picture: "75" },
                { tag: "51", level: 51, charging: false, critical: false, picture: "75" },
                { tag: "50", level: 50, charging: false, critical: false, picture: "50" },
                { tag: "26", level: 26, charging: false, critical: false, picture: "50" },
                { tag: "25", level: 25, charging: false, critical: false, picture: "25" },
                { tag: "0", level: 0, charging: false, critical: false, picture: "25" },
            ]
        }
        function test_picture(data) {
            const status = createTemporaryObject(statusComponent, scene, {
                "batteryPercentage": data.level, "isCharging": data.charging, "isCritical": data.critical })
            compare(String(image(status).source), "qrc:/battery/Battery_" + data.picture + ".svg")
            tryCompare(image(status), "status", Image.Ready)
            compare(status.implicitWidth, 20)
            compare(status.implicitHeight, 20)
        }

        // Critical blinks, 800 ms shown and 800 ms hidden; stopped, it ends shown.
        function test_criticalBlinks() {
            const status = createTemporaryObject(statusComponent, scene, { "batteryPercentage": 4, "isCritical": true })
            tryCompare(image(status), "opacity", 0, 1500)
            tryCompare(image(status), "opacity", 1, 1500)
            tryCompare(image(status), "opacity", 0, 1500)
            status.isCritical = false
            tryCompare(image(status), "opacity", 1, 1500)
            wait(1000)
            compare(image(status).opacity, 1)
        }

        function test_hoverShowsThePercentage() {
            const status = createTemporaryObject(statusComponent, scene, { "batteryPercentage": 42 })
            const tip = findChild(status, "batteryTooltip")
            verify(!tip.visible)
            mouseMove(status, 10, 10)
            tryCompare(tip, "visible", true)
            compare(tip.text, "42%")
            compare(tip.timeout, 0)
            mouseMove(scene, 5, 5)
            tryCompare(tip, "visible", false)
        }
    }
}
