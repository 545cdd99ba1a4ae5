#include "QmlTools/QmlToolsTypes.h"

#include "QmlTools/ControllerAccessor.h"
#include "QmlTools/FeatureAccessor.h"
#include "Settings/FavoriteColorsModel.h"
#include "platform/desktop/DesktopSession.h"

#include <QtQml/qqml.h>

void registerQmlToolsTypes()
{
    qmlRegisterType<ControllerAccessor>("QmlTools", 1, 0, "ControllerAccessor");
    qmlRegisterType<FeatureAccessor>("QmlTools", 1, 0, "FeatureAccessor");
    qmlRegisterType<FavoriteColorsModel>("QmlTools", 1, 0, "FavoriteColorsModel");
    // What the desktop session lets reach other programs, for the pages that say so.
    qmlRegisterSingletonType<Desktop::DesktopSession>("QmlTools", 1, 0, "DesktopSession",
                                                      [](QQmlEngine*, QJSEngine*) -> QObject* {
                                                          return new Desktop::DesktopSession();
                                                      });
}
