#include "KeyStyles/KeyStyleTypes.h"

#include "KeyStyles/DeviceKeyStyleSet.h"
#include "KeyStyles/Style.h"
#include "KeyStyles/StyleSet.h"

#include <QtQml/qqml.h>

void registerKeyStyleTypes()
{
    qmlRegisterType<Style>("ZelQml", 1, 0, "Style");
    qmlRegisterType<StyleSet>("ZelQml", 1, 0, "StyleSet");
    qmlRegisterType<DeviceKeyStyleSet>("ZelQml", 1, 0, "DeviceKeyStyleSet");
}
