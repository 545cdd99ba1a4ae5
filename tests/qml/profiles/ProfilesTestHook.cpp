// The profile tests run against the real profile services.
#include "ProfilesServices.h"
#include "QmlTestSetup.h"

static const QmlTestEngineHook hook(&ProfilesServices::attachTo);
