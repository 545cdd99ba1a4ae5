#include "L01-base-types/UsbEndpointCommon.h"

#include "L01-base-types/IdentityText.h"

QString UsbEndpointCommon::toString() const
{
    return QStringLiteral("(Common; IN = %1; UP = 0x%2; U = 0x%3; OPT = %4; EI = %5, HwVersions = %6)")
        .arg(QString::number(interfaceNum), fourHexDigits(usagePage), fourHexDigits(usage),
             IdentityText::optionalFlag(isOptional), IdentityText::optionalNumber(endpointIndex),
             hwVersions ? hwVersions->toString() : IdentityText::unspecified());
}
