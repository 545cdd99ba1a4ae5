import QtQuick 2.15
import QtQml 2.15
import QtGraphicalEffects 1.15

// Put inside a control: while the control is disabled it is drawn at half
// opacity and without colour. The effect layer only exists while it is needed,
// so enabled controls cost nothing; Qt Quick's software renderer draws no
// effects, so there the control is only dimmed.
Item {
    id: root

    property real desaturation: 1.0
    readonly property Item target: parent
    readonly property bool active: target !== null && !target.enabled
    readonly property bool layered: active && target.width > 0 && target.height > 0
                                    && GraphicsInfo.api !== GraphicsInfo.Software

    visible: false

    Binding {
        target: root.target
        when: root.active
        property: "opacity"
        value: 0.5
        restoreMode: Binding.RestoreBindingOrValue
    }
    Binding {
        target: root.target
        when: root.target !== null
        property: "layer.effect"
        value: desaturateEffect
        restoreMode: Binding.RestoreBindingOrValue
    }
    Binding {
        target: root.target
        when: root.target !== null
        property: "layer.enabled"
        value: root.layered
        restoreMode: Binding.RestoreBindingOrValue
    }

    Component {
        id: desaturateEffect
        Desaturate { desaturation: root.desaturation }
    }
}
