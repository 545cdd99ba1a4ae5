#include "QmlTestTypes.h"

#include "FakeDeviceInfoQml.h"
#include "FakeFavoriteColorsModel.h"

#include "DeviceKeys/Tools.h"
#include "KeyStyles/KeyStyleTypes.h"
#include "L05-device-features-base/DeviceController.h"
#include "L06-device-features/Registration/FeatureQmlTypes.h"
#include "L09-devices-list-model/FilteredDevicesListModel.h"
#include "L09c-macro-table-model/MacroTableModel.h"
#include "QmlTools/QmlToolsTypes.h"
#include "kits/qmlutils/UtilsQtQml.h"

#include <QtQml/qqml.h>

void registerQmlTestTypes()
{
    static const bool registered = [] {
        FakeFavoriteColorsModel::registerQmlType();
        qmlRegisterType<FakeDeviceInfoQml>("ZelTestFakes", 1, 0, "FakeDeviceInfo");
        registerKeyStyleTypes();
        registerUtilsQtQmlModule();
        registerQmlToolsTypes();
        DeviceController::registerQmlType();
        FilteredDevicesListModel::registerQmlType();
        FeatureQmlTypes::registerAll();
        MacroTableModel::registerQmlType();
        // The key vocabulary lives as long as the process, as in the program.
        static DeviceKeys::Tools tools;
        tools.registerQmlSingleton();
        return true;
    }();
    Q_UNUSED(registered);
}
