#include "kits/qml/UtilsQtModule.h"

#include "kits/qml/ListModelItemProxy.h"
#include "kits/qml/Multibinding.h"
#include "kits/qml/MultibindingItem.h"
#include "kits/qml/QmlUtils.h"

#include <QQmlEngine>

void registerUtilsQtModule()
{
    static const bool done = [] {
        constexpr const char* kModule = "UtilsQt";
        qmlRegisterSingletonType<QmlUtils>(kModule, 1, 0, "QmlUtils",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlUtils(); });
        qmlRegisterType<ListModelItemProxy>(kModule, 1, 0, "ListModelItemProxy");
        qmlRegisterType<Multibinding>(kModule, 1, 0, "Multibinding");
        qmlRegisterType<MultibindingItem>(kModule, 1, 0, "MultibindingItem");
        return true;
    }();
    Q_UNUSED(done);
}
