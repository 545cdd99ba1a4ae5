#pragma once

// The two errors that every JSON reader and data check raises on malformed
// stored or received data. Callers that load a value catch them and log.

namespace JsonUtils {

// std::runtime_error("Integrity check failed!"): wrong type, malformed text,
// a number that is not a whole number.
[[noreturn]] void throwIntegrityCheckFailed();

// std::out_of_range("Out of range"): a whole number that does not fit its type.
[[noreturn]] void throwOutOfRange();

} // namespace JsonUtils
