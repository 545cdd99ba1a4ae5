#include "common/JsonErrors.h"

#include <stdexcept>

namespace JsonUtils {

void throwIntegrityCheckFailed()
{
    throw std::runtime_error("Integrity check failed!");
}

void throwOutOfRange()
{
    throw std::out_of_range("Out of range");
}

} // namespace JsonUtils
