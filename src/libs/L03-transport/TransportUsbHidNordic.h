#pragma once

// The interrupt-report transport of a Nordic endpoint. It behaves exactly as
// TransportUsbHid; being a type of its own lets the users of a device's
// transport list tell this endpoint apart.

#include "L03-transport/TransportUsbHid.h"

class TransportUsbHidNordic : public TransportUsbHid
{
    Q_OBJECT

public:
    using TransportUsbHid::TransportUsbHid;
};
