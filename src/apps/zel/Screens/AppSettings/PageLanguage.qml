import QtQuick 2.15
import CppTypes 1.0
import Global 1.0

// The interface languages, four to a column.
Item {
    id: root

    property QtObject translator: null

    readonly property var languages: [
        { value: Translator.English, title: qsTr("English") },
        { value: Translator.German, title: qsTr("German") },
        { value: Translator.Korean, title: qsTr("Korean") },
        { value: Translator.Japanese, title: qsTr("Japanese") },
        { value: Translator.Ukrainian, title: qsTr("Ukrainian") },
        { value: Translator.Chinese_China, title: qsTr("Chinese (China)") },
        { value: Translator.Chinese_Taiwan, title: qsTr("Chinese (Taiwan)") }
    ]

    Grid {
        anchors.centerIn: parent
        rows: 4
        flow: Grid.TopToBottom
        spacing: 20

        Repeater {
            model: root.languages

            SettingsLanguageButton {
                objectName: "language_" + modelData.value
                text: modelData.title
                visible: root.translator !== null && root.translator.languageAvailable(modelData.value)
                selected: root.translator !== null && root.translator.language === modelData.value
                onClicked: root.translator.language = modelData.value
            }
        }
    }
}
