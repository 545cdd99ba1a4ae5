#pragma once

// The endpoint specs of the catalogue. The sixteen USB kinds carry the same
// UsbEndpointCommon and differ only in their type, which decides what the
// devices factory builds on them; ComNordicEndpoint stands for the serial port
// of the ComId itself. Two specs are equal when they are of the same kind and
// their common data is equal (maxBufferSize aside).

#include "L01-base-types/EndpointKind.h"
#include "L01-base-types/UsbEndpointCommon.h"

#include <QString>

#include <variant>

namespace Log {
class Record;
}

template <EndpointKind Kind>
struct UsbEndpointSpec : UsbEndpointCommon
{
    static_assert(isUsbEndpointKind(Kind));
    static constexpr EndpointKind kind = Kind;

    UsbEndpointSpec() = default;
    explicit UsbEndpointSpec(const UsbEndpointCommon& common) : UsbEndpointCommon(common) {}

    // "UsbEndpointRaw(Common; IN = ...)" for kinds with the full form, else the name alone.
    QString toString() const
    {
        const EndpointKindInfo& info = endpointKindInfo(Kind);
        const QString name = QString::fromLatin1(info.name);
        return info.textForm == EndpointTextForm::Full ? name + UsbEndpointCommon::toString() : name;
    }
};

using UsbEndpointRaw = UsbEndpointSpec<EndpointKind::UsbEndpointRaw>;
using UsbEndpointRawFeature = UsbEndpointSpec<EndpointKind::UsbEndpointRawFeature>;
using UsbEndpointRawNordic = UsbEndpointSpec<EndpointKind::UsbEndpointRawNordic>;
using UsbEndpointVorlan = UsbEndpointSpec<EndpointKind::UsbEndpointVorlan>;
using UsbEndpointVorlanSync = UsbEndpointSpec<EndpointKind::UsbEndpointVorlanSync>;
using UsbEndpointPair = UsbEndpointSpec<EndpointKind::UsbEndpointPair>;
using UsbEndpointBootloaderSonix = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderSonix>;
using UsbEndpointBootloaderWireless = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderWireless>;
using UsbEndpointBrask = UsbEndpointSpec<EndpointKind::UsbEndpointBrask>;
using UsbEndpointBraskActions = UsbEndpointSpec<EndpointKind::UsbEndpointBraskActions>;
using UsbEndpointBootloaderTelink = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderTelink>;
using UsbEndpointBootloaderTelinkLong = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderTelinkLong>;
using UsbEndpointBootloaderRealtek = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderRealtek>;
using UsbEndpointBootloaderNXP = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderNXP>;
using UsbEndpointBootloaderWCH = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderWCH>;
using UsbEndpointBootloaderRZ = UsbEndpointSpec<EndpointKind::UsbEndpointBootloaderRZ>;

struct ComNordicEndpoint
{
    static constexpr EndpointKind kind = EndpointKind::ComNordicEndpoint;

    QString toString() const { return QString::fromLatin1(endpointKindInfo(kind).name); }

    bool operator==(const ComNordicEndpoint&) const { return true; }
    bool operator!=(const ComNordicEndpoint&) const { return false; }
};

using EndpointSpec = std::variant<UsbEndpointRaw, UsbEndpointRawFeature, UsbEndpointRawNordic, UsbEndpointVorlan,
                                  UsbEndpointVorlanSync, UsbEndpointPair, UsbEndpointBootloaderSonix,
                                  UsbEndpointBootloaderWireless, UsbEndpointBrask, UsbEndpointBraskActions,
                                  UsbEndpointBootloaderTelink, UsbEndpointBootloaderTelinkLong,
                                  UsbEndpointBootloaderRealtek, UsbEndpointBootloaderNXP, UsbEndpointBootloaderWCH,
                                  UsbEndpointBootloaderRZ, ComNordicEndpoint>;

inline EndpointKind endpointKind(const EndpointSpec& spec) { return static_cast<EndpointKind>(spec.index()); }

// A spec of the given kind; the common data is ignored for ComNordicEndpoint.
EndpointSpec makeEndpointSpec(EndpointKind kind, const UsbEndpointCommon& common = {});

// The common data of a USB kind, null for ComNordicEndpoint.
const UsbEndpointCommon* usbEndpointCommon(const EndpointSpec& spec);

// The text form of the held kind.
QString endpointSpecText(const EndpointSpec& spec);

Log::Record& operator<<(Log::Record& record, const EndpointSpec& spec);
Log::Record& operator<<(Log::Record& record, const ComNordicEndpoint& spec);

template <EndpointKind Kind>
Log::Record& operator<<(Log::Record& record, const UsbEndpointSpec<Kind>& spec)
{
    return record << EndpointSpec(spec);
}
