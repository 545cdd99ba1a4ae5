#include "kits/qmlutils/UtilsQtQml.h"

#include "kits/qmlutils/Geometry.h"
#include "kits/qmlutils/IntegerValidator.h"
#include "kits/qmlutils/KeyboardFocus.h"
#include "kits/qmlutils/ListModelTools.h"
#include "kits/qmlutils/ListModelItemProxy.h"
#include "kits/qmlutils/Multibinding.h"
#include "kits/qmlutils/MultibindingItem.h"
#include "kits/qmlutils/PolygonsItem.h"
#include "kits/qmlutils/PictureItem.h"
#include "kits/qmlutils/QmlUtils.h"
#include "kits/qmlutils/TrayIcon.h"

#include <QtQml/qqml.h>

void registerUtilsQtQmlModule()
{
    static const bool registered = [] {
        constexpr const char* kModule = "UtilsQt";
        qRegisterMetaType<QVector<QPolygonF>>();
        // One object of each singleton per engine (every Qt Quick Test file has
        // its own engine).
        qmlRegisterSingletonType<QmlUtils>(kModule, 1, 0, "QmlUtils",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlUtils; });
        qmlRegisterSingletonType<KeyboardFocus>(kModule, 1, 0, "KeyboardFocus",
                                                [](QQmlEngine*, QJSEngine*) -> QObject* { return new KeyboardFocus; });
        qmlRegisterSingletonType<Geometry>(kModule, 1, 0, "Geometry",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new Geometry; });
        qmlRegisterType<PolygonsItem>(kModule, 1, 0, "PolygonsItem");
        qmlRegisterType<ListModelItemProxy>(kModule, 1, 0, "ListModelItemProxy");
        qmlRegisterType<Multibinding>(kModule, 1, 0, "Multibinding");
        qmlRegisterType<MultibindingItem>(kModule, 1, 0, "MultibindingItem");
        qmlRegisterType<IntegerValidator>(kModule, 1, 0, "IntegerValidator");
        qmlRegisterType<ListModelTools>(kModule, 1, 0, "ListModelTools");
        qmlRegisterType<TrayIcon>(kModule, 1, 0, "TrayIcon");
        qmlRegisterType<PictureItem>(kModule, 1, 0, "PictureItem");
        return true;
    }();
    Q_UNUSED(registered);
}
