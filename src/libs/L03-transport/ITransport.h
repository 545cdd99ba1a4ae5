#pragma once

// An asynchronous connection to one device endpoint: write() sends one packet
// and returns, the device's data arrives later on the owner's thread as newData.
//
// Every transport is a facade that owns one implementation object, follows its
// invalidation (never the other way round) and forwards to it.

#include "common/IInvalidatable.h"

#include <QByteArray>

class ITransportImpl;

class ITransport : public IInvalidatable
{
    Q_OBJECT

public:
    using IInvalidatable::IInvalidatable;

    // Sends one packet; raises std::runtime_error when it was not sent.
    virtual void write(const QByteArray& data) = 0;
    // The largest packet one write sends; -1 for no limit.
    virtual int maxPacketSize() const = 0;

signals:
    // One input report, or one frame, from the device.
    void newData(QByteArray buffer);

protected:
    // Makes this facade invalid when impl becomes invalid (at once when it
    // already is) and passes its data on.
    void followImplementation(ITransportImpl* impl);
};
