import QtQuick 2.15
import QtQml 2.15
import UtilsQt 1.0

// A picked file on its way through the picture decoder: busy until the
// decoder has answered, then either the file handed on (accepted) or the
// reason it was refused (problem), which stays until the next pick.
QtObject {
    id: root

    readonly property bool busy: request !== -1
    // Why the last picked file was refused; empty while none was.
    property string problem: ""
    property url file
    property bool animation: false

    property int request: -1

    signal accepted(url file, bool animation)

    function check(fileUrl, asAnimation) {
        problem = ""
        file = fileUrl
        animation = asAnimation
        request = QmlUtils.checkImage(fileUrl, asAnimation)
    }

    // The answer to a pending check is no longer wanted.
    function cancel() {
        request = -1
    }

    function clearProblem() {
        problem = ""
    }

    readonly property Connections answers: Connections {
        target: QmlUtils
        function onImageChecked(request, isImage, problem) {
            if (request !== root.request)
                return
            root.request = -1
            if (isImage)
                root.accepted(root.file, root.animation)
            else
                root.problem = problem
        }
    }
}
