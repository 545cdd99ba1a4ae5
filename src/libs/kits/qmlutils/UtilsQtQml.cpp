#include "kits/qmlutils/UtilsQtQml.h"

#include "kits/qmlutils/ListModelItemProxy.h"
#include "kits/qmlutils/Multibinding.h"
#include "kits/qmlutils/MultibindingItem.h"
#include "kits/qmlutils/QmlUtils.h"

#include <QtQml/qqml.h>

void registerUtilsQtQmlModule()
{
    static const bool registered = [] {
        constexpr const char* kModule = "UtilsQt";
        // One object per engine (every Qt Quick Test file has its own engine).
        qmlRegisterSingletonType<QmlUtils>(kModule, 1, 0, "QmlUtils",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlUtils; });
        qmlRegisterType<ListModelItemProxy>(kModule, 1, 0, "ListModelItemProxy");
        qmlRegisterType<Multibinding>(kModule, 1, 0, "Multibinding");
        qmlRegisterType<MultibindingItem>(kModule, 1, 0, "MultibindingItem");
        return true;
    }();
    Q_UNUSED(registered);
}
