// A keyboard layout file ("layout.json"): a malformed key raises one of the
// JSON errors, never anything else, and never crashes.

#include "FuzzSupport.h"

#include "L06-device-features/DeviceFeatures/DeviceInfo/LayoutRecord.h"

#include <QJsonDocument>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(Fuzz::bytes(data, size));
    if (!document.isObject())
        return 0;
    try {
        LayoutRecord::fromJson(document.object());
    } catch (const std::runtime_error&) {
    } catch (const std::logic_error&) { // out of range, invalid argument
    }
    return 0;
}
