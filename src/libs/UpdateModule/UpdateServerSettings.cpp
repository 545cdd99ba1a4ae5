#include "UpdateModule/UpdateServerSettings.h"

UpdateServerSettings UpdateServerSettings::buildDefaults()
{
    return UpdateServerSettings{QStringLiteral(ZEL_UPDATE_SERVER_HOST), {}};
}
