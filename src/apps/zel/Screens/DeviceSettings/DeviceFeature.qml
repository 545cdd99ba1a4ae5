import QtQuick 2.15
import QtQml 2.15
import QmlTools 1.0

// A feature of the dialog's device by name; `feature` is null while there is
// no device or the feature is not available.
FeatureAccessor {
    id: accessor

    property var device: null

    Binding on controller {
        value: accessor.device
        when: accessor.device !== null && accessor.device !== undefined
        restoreMode: Binding.RestoreNone
    }
}
