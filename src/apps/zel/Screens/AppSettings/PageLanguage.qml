import QtQuick 2.15
import CppTypes 1.0
import Global 1.0

// The interface languages, four to a column.
Item {
    id: root

    property QtObject translator: null

    // Each language also by its own name, never translated: a user who picked
    // a language they cannot read finds their own again.
    readonly property var languages: [
        { value: Translator.English, title: qsTr("English"), nativeName: "English" },
        { value: Translator.German, title: qsTr("German"), nativeName: "Deutsch" },
        { value: Translator.Korean, title: qsTr("Korean"), nativeName: "한국어" },
        { value: Translator.Japanese, title: qsTr("Japanese"), nativeName: "日本語" },
        { value: Translator.Ukrainian, title: qsTr("Ukrainian"), nativeName: "Українська" },
        { value: Translator.Chinese_China, title: qsTr("Chinese (China)"), nativeName: "简体中文" },
        { value: Translator.Chinese_Taiwan, title: qsTr("Chinese (Taiwan)"), nativeName: "繁體中文" }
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
                nativeName: modelData.nativeName
                visible: root.translator !== null && root.translator.languageAvailable(modelData.value)
                selected: root.translator !== null && root.translator.language === modelData.value
                onClicked: root.translator.language = modelData.value
            }
        }
    }
}
