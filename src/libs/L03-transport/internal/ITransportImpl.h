#pragma once

// The implementation side of an asynchronous transport (see ITransport).

#include "common/IInvalidatable.h"

#include <QByteArray>

class ITransportImpl : public IInvalidatable
{
    Q_OBJECT

public:
    using IInvalidatable::IInvalidatable;

    virtual void write(const QByteArray& data) = 0;
    virtual int maxPacketSize() const = 0;

signals:
    void newData(QByteArray buffer);
};
