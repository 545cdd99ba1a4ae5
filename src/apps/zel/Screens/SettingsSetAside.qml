import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0

// Settings that could not be read at this start and were set aside: what,
// where they are kept, and how to get them back. The paths can be selected
// and copied. Closing it tells the recovery record that the user has read it.
ZelDialogBase {
    id: root

    // SettingsRecovery (module "Settings"), or a stand-in with the same members.
    property QtObject recovery: null
    readonly property var entries: recovery !== null ? recovery.keptAside : []

    width: 640
    closePolicy: Popup.CloseOnEscape

    onClosed: if (recovery !== null) recovery.dismiss()

    // The texts of one entry: what happened and where it is kept (intro,
    // keptPath), then how to get it back (recovery, placePath; either may be empty).
    function textsOf(entry) {
        if (entry.key === "") {
            if (entry.fileName === "settings.json") {
                return {
                    intro: qsTr("The settings file could not be read, so the program started with its default settings and one new profile. The file was kept unchanged as:"),
                    keptPath: entry.keptAs,
                    recovery: qsTr("To get your profiles back, import a file you exported them to with \"Import profiles\" in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:"),
                    placePath: entry.file
                }
            }
            return {
                intro: qsTr("The file %1 could not be read, so the program started without what it held. The file was kept unchanged as:").arg(entry.fileName),
                keptPath: entry.keptAs,
                recovery: qsTr("To get it back, close the program and put a backup copy of the file in its place:"),
                placePath: entry.file
            }
        }
        if (entry.key === "Profiles" && entry.part !== undefined && entry.part !== "") {
            return {
                intro: qsTr("Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key \"%3\" in:").arg(entry.reason).arg(entry.part).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, import a file you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        if (entry.key === "Profiles" && entry.reason !== undefined && entry.reason !== "") {
            return {
                intro: qsTr("Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key \"%2\" in:").arg(entry.reason).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, import a file you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        if (entry.part !== undefined && entry.part !== "") {
            return {
                intro: qsTr("The settings \"%1\" of device %2 in the profile \"%3\" could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key \"%5\", in:").arg(entry.key).arg(entry.device).arg(entry.part).arg(entry.reason).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get it back, close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        if (entry.key === "Profiles") {
            return {
                intro: qsTr("Your profiles could not be read: the settings file was changed outside the program. The program started with one new profile. The old profiles are kept unchanged under the key \"%1\" in:").arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, import a file you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        return {
            intro: qsTr("The settings \"%1\" could not be read: the settings file was changed outside the program. The program started with their defaults. The old value is kept unchanged under the key \"%2\" in:").arg(entry.key).arg(entry.keptAs),
            keptPath: entry.file,
            recovery: qsTr("To get it back, close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
            placePath: ""
        }
    }

    contentItem: DialogColumnLayout {
        spacing: 12

        ZelLabel {
            objectName: "setAsideTitle"
            Layout.fillWidth: true
            font: ZelFont.largeBold
            wrapMode: Text.WordWrap
            text: qsTr("Some settings could not be read")
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        Repeater {
            model: root.entries

            ColumnLayout {
                id: entryTexts

                readonly property var texts: root.textsOf(modelData)
                // Everything this entry says, as one text (tests read it).
                readonly property string allText: [texts.intro, texts.keptPath, texts.recovery, texts.placePath]
                                                  .filter(function (text) { return text !== "" }).join("\n")

                objectName: "setAsideEntry" + index
                Layout.fillWidth: true
                spacing: 6

                ZelLabel {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: ZelFont.mediumRegular
                    text: entryTexts.texts.intro
                }
                SetAsidePath {
                    Layout.fillWidth: true
                    text: entryTexts.texts.keptPath
                }
                ZelLabel {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font: ZelFont.mediumRegular
                    text: entryTexts.texts.recovery
                }
                SetAsidePath {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: entryTexts.texts.placePath
                }
            }
        }
        ZelButton {
            objectName: "setAsideOk"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 5
            highlighted: true
            text: qsTr("Ok")
            onClicked: root.close()
        }
    }

    // A full path, on a line of its own, that the user can select and copy.
    component SetAsidePath: TextEdit {
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.WrapAnywhere
        textFormat: TextEdit.PlainText
        font: ZelFont.mediumBold
        color: ZelColor.mainBlack
        selectionColor: ZelColor.defaultGrey
    }
}
