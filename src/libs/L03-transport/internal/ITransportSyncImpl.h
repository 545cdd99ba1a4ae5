#pragma once

// The implementation side of a blocking transport (see ITransportSync).

#include "L03-transport/ITransportSync.h"

class ITransportSyncImpl : public IInvalidatable
{
    Q_OBJECT

public:
    using IInvalidatable::IInvalidatable;

    virtual QByteArray writeReadSync(const QByteArray& data, const ITransportSync::Matcher& matcher,
                                     const ITransportSync::EarlierReply& earlier) = 0;
    virtual int maxPacketSize() const = 0;
};
