#pragma once

#include "platform/serial/SerialPortEnumerator.h"

namespace Serial {

// The production enumerator: Qt Serial Port's list of available ports.
class QtSerialPortEnumerator final : public PortEnumerator
{
public:
    QVector<PortInfo> availablePorts() override;
};

} // namespace Serial
