pragma Singleton
import QtQuick 2.15

// Interface state shared across screens. Panels set the flags; the main window
// reads them to lock navigation and closing.
QtObject {
    property bool fwUpdateInProgress: false
    property bool macroRecordingOrEditing: false
    property bool profileEditingEnabled: false
    property bool profileMenuHasTabFocus: false
    // One pixel of the screen in the interface's own pixels, never less than
    // one: a card's border this wide stays whole where the window is scaled
    // down (Qt Quick's software renderer drops a thinner straight edge at
    // some positions). Set by the main window.
    property real hairline: 1

    // App-wide services of the colour pickers, handed over by the main window:
    // the folder memory (PathsSettings) and the favourite colours model.
    property QtObject pathsSettings: null
    property var favoriteColorsModel: null

    // The colours keys are painted with on the Custom effect, where the
    // lighting's effect takes no colour of its own: the device draws the keys'
    // colours then, and this is only the interface's brush. One per lighting
    // (by its Lightings_QmlAdapter), unset (undefined) until the lighting
    // panel first shows it. Kept as colour names: a colour read from a
    // property and kept in a var follows that property, and is no colour at
    // all once the property's object is gone.
    readonly property var customLightingBrushes: new Map()
    // Counts the changes of the brushes, for the bindings that read them.
    property int customLightingBrushesChanges: 0

    function customLightingBrush(lighting) {
        void customLightingBrushesChanges
        return lighting ? customLightingBrushes.get(lighting) : undefined
    }

    function setCustomLightingBrush(lighting, color) {
        const current = lighting ? customLightingBrushes.get(lighting) : undefined
        if (!lighting || (current !== undefined && Qt.colorEqual(current, color)))
            return
        customLightingBrushes.set(lighting, String(color))
        ++customLightingBrushesChanges
    }

    // How far beyond the device picture the keyboard view follows the mouse.
    readonly property int mouseAreaMargins: 40
    // The model name of the catalogue's generic entry for the maker's devices.
    readonly property string genericDeviceModelName: "Vorlan device"

    // Starts a firmware update from a dialog. A device that only restarts into
    // its bootloader now shows no progress: the dialog is rejected; otherwise it
    // is accepted, and its owner opens the progress dialog.
    function updateFirmwareAndCloseDialog(feature, dialog) {
        feature.updateFirmware()
        if (feature.bootloaderModeNeeded && !feature.bootloaderModeActive)
            dialog.reject()
        else
            dialog.accept()
    }

    // A text whose line breaks were set for one width, made to flow: each break
    // becomes a blank (nothing between two characters of scripts written
    // without blanks), so the text wraps to the width of its item.
    function flowText(text) {
        const wide = c => /[\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF]/.test(c)
        return String(text).replace(/([^\n]?)[ \t]*\n[ \t]*([^\n]?)/g,
                                    (match, before, after) => before + (wide(before) && wide(after) ? "" : " ") + after)
    }

    // A name set so that a line breaks it only between its words: in the
    // scripts written without blanks (Chinese, Japanese) a line may end
    // between any two characters, which cuts a name in pieces ("スペクトラ|ム").
    // A word joiner (U+2060, drawn as nothing) between the characters of each
    // word forbids that; a surrogate pair stays whole.
    function unbrokenWords(text) {
        return String(text).replace(/([^\s\uD800-\uDBFF])(?=\S)/g, "$1\u2060")
    }

    // Text of the user's or of a file (a profile title, a program name) set
    // into styled text, where it must show as typed and never as markup.
    function escapeMarkup(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                           .replace(/"/g, "&quot;")
    }
}
