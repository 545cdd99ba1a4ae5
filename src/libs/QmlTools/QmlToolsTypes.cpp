#include "QmlTools/QmlToolsTypes.h"

#include "QmlTools/ControllerAccessor.h"
#include "QmlTools/FeatureAccessor.h"

#include <QtQml/qqml.h>

void registerQmlToolsTypes()
{
    qmlRegisterType<ControllerAccessor>("QmlTools", 1, 0, "ControllerAccessor");
    qmlRegisterType<FeatureAccessor>("QmlTools", 1, 0, "FeatureAccessor");
    // FavoriteColorsModel joins here when it lands.
}
