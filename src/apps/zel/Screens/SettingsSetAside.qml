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
        // A stand-in may leave out the members it has no use for.
        const device = entry.device || ""
        const profile = entry.profile || ""
        // Why the file could not be read, where the store knows it.
        const why = entry.reason ? qsTr(" (%1)").arg(entry.reason) : ""
        if (entry.key === "" && device === "") {
            if (entry.keptAs === "") {
                return {
                    intro: qsTr("The file %1 could not be read%2 and could not be moved aside. The program started without what it holds, and does not write that file while it runs, so nothing in it is lost. The file is:").arg(entry.fileName).arg(why),
                    keptPath: entry.file,
                    recovery: qsTr("To use it again, close the program, make the file readable for you, or move it away to start anew, and start the program again."),
                    placePath: ""
                }
            }
            if (entry.fileName === "settings.json") {
                return {
                    intro: qsTr("The settings file could not be read%1, so the program started with its default settings and one new profile. The file was kept unchanged as:").arg(why),
                    keptPath: entry.keptAs,
                    recovery: qsTr("To get your profiles back, import a file you exported them to with \"Import profiles\" in the profiles menu. To get every setting back, close the program and put a backup copy of the settings file in its place:"),
                    placePath: entry.file
                }
            }
            return {
                intro: qsTr("The file %1 could not be read%2, so the program started without what it held. The file was kept unchanged as:").arg(entry.fileName).arg(why),
                keptPath: entry.keptAs,
                recovery: qsTr("To get it back, close the program and put a backup copy of the file in its place:"),
                placePath: entry.file
            }
        }
        const putBack = qsTr("To get it back, close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key)
        const reason = entry.reason || ""
        const part = entry.part || ""
        // What the start's check of the stored profiles set aside, and why.
        if (entry.key === "Profiles" && part !== "") {
            return {
                intro: qsTr("Some profiles could not be read (%1), so the program started without them: %2. All profiles as they were are kept unchanged under the key \"%3\" in:").arg(reason).arg(part).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, import a file you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        if (entry.key === "Profiles" && device === "" && reason !== "") {
            return {
                intro: qsTr("Your profiles could not be read (%1). The program started with one new profile. The old profiles are kept unchanged under the key \"%2\" in:").arg(reason).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, import a file you exported them to with \"Import profiles\" in the profiles menu, or close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(entry.key),
                placePath: ""
            }
        }
        if (device !== "" && profile !== "" && reason !== "") {
            return {
                intro: qsTr("The settings \"%1\" of device %2 in the profile \"%3\" could not be read (%4). The program uses their defaults. The old value is kept beside them in that profile, under the key \"%5\", in:").arg(entry.key).arg(device).arg(profile).arg(reason).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: putBack,
                placePath: ""
            }
        }
        if (device === "" && (entry.key === "common-settings" || entry.key === "devices")) {
            return {
                intro: qsTr("Part of the settings file could not be read: \"%1\" does not hold what the program stores there. The program started without what it held. It is kept unchanged under the key \"%2\" in:").arg(entry.key).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: putBack,
                placePath: ""
            }
        }
        if (device !== "" && entry.key === "") {
            return {
                intro: qsTr("The settings of the device %1 could not be read: the settings file was changed outside the program. The device starts with its defaults. They are kept unchanged under the key \"%2\" of \"devices\" in:").arg(device).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get them back, close the program, undo the change made to the file and put the kept value back under the key \"%1\".").arg(device),
                placePath: ""
            }
        }
        if (device !== "" && entry.key === "OwedBlocks") {
            return {
                intro: qsTr("The record of what the device %1 still had to be sent could not be read, so the program sends the device all of its settings again. The record is kept unchanged under the key \"%2\" of that device in:").arg(device).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("Nothing needs to be done."),
                placePath: ""
            }
        }
        if (device !== "" && profile !== "") {
            return {
                intro: qsTr("The settings \"%1\" of the device %2 in the profile \"%3\" could not be read: the settings file was changed outside the program. The device took their defaults in that profile. The old value is kept unchanged beside them, under the key \"%4\", in:").arg(entry.key).arg(device).arg(profile).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get it back, close the program, undo the change made to the file and put the kept value back under the key \"%1\" of that device in that profile.").arg(entry.key),
                placePath: ""
            }
        }
        if (device !== "") {
            return {
                intro: qsTr("The settings \"%1\" of the device %2 could not be read: the settings file was changed outside the program. The device took their defaults. The old value is kept unchanged under the key \"%3\" of that device in:").arg(entry.key).arg(device).arg(entry.keptAs),
                keptPath: entry.file,
                recovery: qsTr("To get it back, close the program, undo the change made to the file and put the kept value back under the key \"%1\" of that device.").arg(entry.key),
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
            recovery: putBack,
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
