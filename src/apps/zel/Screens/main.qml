import QtQuick 2.15
import QtQml.Models 2.15
import CppTypes 1.0
import Settings 1.0
import QmlTools 1.0

// The program's window over the real services. Everything it shows lives in
// MainWindow, which takes the services as properties so that tests can hand
// it stand-ins.
MainWindow {
    id: root

    startMinimized: CliArguments.hasArgument(CliArguments.Minimized)
    devicesListModel: DevicesListModel
    visibleDeviceCount: visibleDevices.count
    deviceFeatures: SelectedDeviceFeatures {
        devicesListModel: DevicesListModel
    }
    // Services that join the start-up with later subsystems.
    pairingModule: typeof PairingModule !== "undefined" ? PairingModule : null
    updateModule: typeof UpdateModule !== "undefined" ? UpdateModule : null
    firmwareOutcomes: typeof FirmwareOutcomes !== "undefined" ? FirmwareOutcomes : null
    profilesModel: ProfilesModel
    translator: ZelTranslator
    settingsAccessor: SettingsAccessor
    themeSetting: ThemeSetting
    pathsSettings: PathsSettings
    notificationSettings: NotificationSettings
    settingsRecovery: SettingsRecovery
    favoriteColorsModel: createFavoriteColorsModel()
    batteryWatcher: Component {
        BatteryWatcher {
            rowController: model.controller
        }
    }

    onQuitRequested: Qt.quit()

    // The favourite colours model joins "QmlTools" with the colour picker's
    // storage; until then the picker shows no favourites.
    function createFavoriteColorsModel() {
        try {
            return Qt.createQmlObject("import QmlTools 1.0; FavoriteColorsModel {}", root, "FavoriteColorsModel")
        } catch (error) {
            console.info("Favourite colours are not available")
            return null
        }
    }

    // The device strip's rows: the devices that are not hidden.
    Instantiator {
        id: visibleDevices
        model: FilteredDevicesListModel {
            sourceModel: DevicesListModel
        }
        delegate: QtObject {}
    }
}
