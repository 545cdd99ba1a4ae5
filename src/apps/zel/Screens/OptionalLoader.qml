import QtQuick 2.15
import UtilsQt 1.0

// Loads the first of its candidate files that the program carries; a view
// that is not part of this build leaves the place empty, without a warning.
Loader {
    property var candidates: []

    source: {
        for (const url of candidates) {
            if (QmlUtils.fileExists(url))
                return url
        }
        return ""
    }
}
