#include "kits/qmlutils/UtilsQtQml.h"

#include "kits/qmlutils/Geometry.h"
#include "kits/qmlutils/PolygonsItem.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>

void registerUtilsQtQmlModule()
{
    static const bool registered = [] {
        qRegisterMetaType<QVector<QPolygonF>>();
        // One object each for the whole process, made now: a singleton first
        // made inside a binding would count as a change of that binding's
        // input while it runs. They live as long as the application.
        QObject* app = QCoreApplication::instance();
        qmlRegisterSingletonInstance("UtilsQt", 1, 0, "QmlUtils", new QmlUtils(app));
        qmlRegisterSingletonInstance("UtilsQt", 1, 0, "Geometry", new Geometry(app));
        qmlRegisterType<PolygonsItem>("UtilsQt", 1, 0, "PolygonsItem");
        return true;
    }();
    Q_UNUSED(registered);
}
