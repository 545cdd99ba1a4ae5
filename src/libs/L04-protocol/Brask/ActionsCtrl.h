#pragma once

// Writes a gaming-brand mouse's action table through a Brask::Queue. The table
// command 0x4A goes out in chunks of at most 55 bytes, each carried as
// [offset][total length][bytes]; any other command goes out whole.
//
// Invalidated only by its holder (it does not follow the queue). Continuations
// are bound to a context object that invalidation deletes.

#include "L04-protocol/Common/WriteError.h"
#include "common/IInvalidatable.h"

#include <QFuture>
#include <QObject>

#include <memory>

namespace Brask {

class Queue;

class ActionsCtrl : public IInvalidatable
{
    Q_OBJECT

public:
    explicit ActionsCtrl(std::shared_ptr<Queue> queue);
    ~ActionsCtrl() override;

    // Fails as a whole when any request fails; later chunks are still sent. A
    // table longer than its one-byte offset and length can address (255 bytes),
    // or a request longer than one report, is refused before anything is sent.
    QFuture<ProtocolUtilities::WriteResult> setData(quint8 command, const QByteArray& header, const QByteArray& data);

protected:
    void onInvalidation() override;

private:
    std::shared_ptr<Queue> m_queue;
    std::unique_ptr<QObject> m_contextObject;
};

} // namespace Brask
