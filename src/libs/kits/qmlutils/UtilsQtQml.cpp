#include "kits/qmlutils/UtilsQtQml.h"

#include "kits/qmlutils/QmlUtils.h"

#include <QtQml/qqml.h>

void registerUtilsQtQmlModule()
{
    static const bool registered = [] {
        qmlRegisterSingletonType<QmlUtils>("UtilsQt", 1, 0, "QmlUtils",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlUtils; });
        return true;
    }();
    Q_UNUSED(registered);
}
