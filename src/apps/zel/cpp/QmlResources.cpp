#include "QmlResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
void initZelQmlResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(qml_modules);
        Q_INIT_RESOURCE(screens);
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(done);
}
