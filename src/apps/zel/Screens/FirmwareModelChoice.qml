import QtQuick 2.15
import QtQml 2.15
import Controls 1.0

// The firmware model to flash, tied both ways to the feature's currentFwModel.
ZelComboBox {
    id: root

    property QtObject feature: null
    readonly property var models: feature !== null ? feature.fwModelsList : []
    readonly property bool modelSelected: currentIndex >= 0

    model: models
    displayText: currentIndex < 0 ? qsTr("Select your model") : currentText
    onActivated: (index) => {
        if (index >= 0 && feature !== null)
            feature.currentFwModel = models[index]
    }

    Binding on currentIndex {
        value: root.feature !== null ? root.models.indexOf(root.feature.currentFwModel) : -1
        restoreMode: Binding.RestoreNone
    }
}
