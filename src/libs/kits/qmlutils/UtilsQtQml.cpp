#include "kits/qmlutils/UtilsQtQml.h"

#include "kits/qmlutils/Geometry.h"
#include "kits/qmlutils/PolygonsItem.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QtQml/qqml.h>

void registerUtilsQtQmlModule()
{
    static const bool registered = [] {
        qRegisterMetaType<QVector<QPolygonF>>();
        qmlRegisterSingletonType<QmlUtils>("UtilsQt", 1, 0, "QmlUtils",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlUtils; });
        qmlRegisterSingletonType<Geometry>("UtilsQt", 1, 0, "Geometry",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new Geometry; });
        qmlRegisterType<PolygonsItem>("UtilsQt", 1, 0, "PolygonsItem");
        return true;
    }();
    Q_UNUSED(registered);
}
