#pragma once

// Every node kind of the JSON schema validator, for the files that build schemas.

#include "kits/jsonschema/Array.h"
#include "kits/jsonschema/Bool.h"
#include "kits/jsonschema/Check.h"
#include "kits/jsonschema/Field.h"
#include "kits/jsonschema/Include.h"
#include "kits/jsonschema/Members.h"
#include "kits/jsonschema/Number.h"
#include "kits/jsonschema/Object.h"
#include "kits/jsonschema/OneOf.h"
#include "kits/jsonschema/Root.h"
#include "kits/jsonschema/String.h"
