#pragma once

// The request queue of a gaming-brand endpoint. A request is answered by the
// input report that repeats its command byte; reports 'P' and 'Q' that answer
// nothing are the device's events and come out as notification(). The device
// answers in the order it was asked, so the late reply of a read that timed out
// goes to that read, not to a newer one with the same command.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "L04-protocol/Common/WriteError.h"

#include <QFuture>
#include <QHash>

#include <memory>

namespace Brask {

class Queue : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 1500;

    explicit Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~Queue() override;

    // The whole input report that answered (report id and command included). A
    // report longer than the endpoint's is refused with ErrorOnWrite, unsent.
    QFuture<ProtocolUtilities::ReadResult> getData(quint8 command, const QByteArray& header, const QByteArray& payload);
    // The same request; the reply's bytes are dropped.
    QFuture<ProtocolUtilities::WriteResult> setData(quint8 command, const QByteArray& header, const QByteArray& payload);

    static QByteArray buildPacket(quint8 command, const QByteArray& header, const QByteArray& payload);

signals:
    // One event report of the device, whole.
    void notification(QByteArray data);

protected:
    void validateOutputPacket(const IQueue::RequestContext& request) override;
    bool validateInputPacket(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool isNotification(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    void onNotification(const QByteArray& input) override;
    bool repliesInOrder(const IQueue::RequestContext& request) const override;
    bool maySendAgain(const IQueue::RequestContext& request) const override;

private:
    QFuture<ProtocolUtilities::ReadResult> send(quint8 command, const QByteArray& header, const QByteArray& payload,
                                                std::shared_ptr<IQueue::UserContext> context);

    // The request bytes after the command of the first read of each command:
    // replies name only the command, so another read of it could take this one's reply.
    QHash<quint8, QByteArray> m_readArguments;
};

} // namespace Brask
