#pragma once

// A blocking connection to one device endpoint: one call writes a request and
// waits for its answer. Only a synchronous queue calls it, from its worker thread.

#include "common/IInvalidatable.h"

#include <QByteArray>

#include <functional>

class ITransportSyncImpl;

class ITransportSync : public IInvalidatable
{
    Q_OBJECT

public:
    // Whether reply answers request; an empty matcher accepts any reply.
    using Matcher = std::function<bool(const QByteArray& request, const QByteArray& reply)>;
    // Whether input answers a request asked before this one (its late reply):
    // offered every input first, that waiting before the write included; input
    // it takes is passed over, and the wait for this request's reply goes on,
    // after this request is written once more where it says so. written tells
    // input read after this request was written from input that waited before.
    enum class Earlier { No, Taken, TakenAskAgain };
    using EarlierReply = std::function<Earlier(const QByteArray& reply, bool written)>;

    using IInvalidatable::IInvalidatable;

    // The reply, or empty bytes when no valid reply came; raises std::runtime_error
    // when writing or reading failed.
    virtual QByteArray writeReadSync(const QByteArray& data, const Matcher& matcher,
                                     const EarlierReply& earlier) = 0;
    QByteArray writeReadSync(const QByteArray& data, const Matcher& matcher)
    {
        return writeReadSync(data, matcher, {});
    }
    virtual int maxPacketSize() const = 0;

protected:
    void followImplementation(ITransportSyncImpl* impl);
};
