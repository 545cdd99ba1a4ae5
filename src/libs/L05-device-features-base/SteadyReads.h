#pragma once

// Reads a value the device can change by itself (a profile index switched with
// a key, a lighting changed with Fn) until two reads in a row give the same.
//
// Replies carry no request number: a slow device may still send the reply of a
// read the queue no longer waits for (later than its memory of owed replies),
// or send a reply twice, and the next read like it takes that reply, with a
// value from before it was asked. One read alone so decides nothing; two in a
// row that agree do. The reads alternate between the field's own length and
// one byte more, two kinds of request whose replies cannot answer each other:
// a copy of one read's reply, or a late reply to an earlier read of its kind,
// never also answers the read after it.
//
//   SteadyReads::run<int>(
//       context, [this](int n) { return readIndex(SteadyReads::lengthOf(kIndexSize, n)); },
//       [this, ticket] { return !m_indexWrites.outdates(ticket, ...); },
//       [this](const SteadyReads::Outcome<int>& outcome) { ... outcome.steady ... });

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Common/WriteError.h"
#include "kits/futures/Futures.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace SteadyReads {

// Reads in one run at most.
constexpr int kReads = 4;

// The length of read n (counted from 0) of a field of size bytes.
constexpr int lengthOf(int size, int n)
{
    return size + n % 2;
}

template <class T>
struct Outcome
{
    std::optional<T> steady; // two reads in a row gave it
    bool failed = false;     // a read failed (the reader logged why); nothing is known
    // No two reads decided, yet every read of the run gave this (answers in
    // doubt kept them from deciding): what a device that answers twice can
    // give, for a caller to take after runs enough.
    std::optional<T> unanimous;
};

// read(n): read n's value; empty when the read failed.
template <class T>
using Read = std::function<QFuture<std::optional<T>>(int n)>;

// A table read's reply as a read of run(): parse's value of the bytes; empty
// for a failed read (logged under tag) or bytes parse refuses; cancelled
// without the context or for a cancelled read.
template <class T, class Parse>
QFuture<std::optional<T>> fromReply(const QFuture<ProtocolUtilities::ReadResult>& reply, QObject* context,
                                    const char* tag, Parse parse)
{
    if (!context)
        return UtilsQt::createCanceledFuture<std::optional<T>>();
    return UtilsQt::convert(reply, context,
                            [tag, parse](const ProtocolUtilities::ReadResult& result) -> std::optional<std::optional<T>> {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(tag, result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return std::optional<std::optional<T>>(std::in_place);
        }
        const std::optional<T> value = parse(std::get<QByteArray>(result));
        if (!value)
            return std::optional<std::optional<T>>(std::in_place);
        return std::optional<std::optional<T>>(std::in_place, *value);
    });
}

// How many answers the queue the reads go through holds in doubt
// (IQueue::answersInDoubt); empty where the queue cannot tell.
using Doubts = std::function<quint64()>;

namespace detail {

template <class T>
void step(QObject* context, Read<T> read, std::function<bool()> wanted, std::function<void(const Outcome<T>&)> done,
          Doubts doubts, std::optional<T> before, quint64 doubtedBefore, quint64 doubtedAtStart, int n, bool mixed)
{
    // Counted before this read is sent: the read before it agrees with it only
    // if no answer came into doubt since that one was sent.
    const quint64 doubted = doubts ? doubts() : 0;
    UtilsQt::onFinished(read(n), context, [=](const QFuture<std::optional<T>>& finished) {
        const std::optional<std::optional<T>> result = UtilsQt::resultOf(finished);
        if (!result)
            return; // cancelled: the feature is going
        if (!wanted())
            return;
        const std::optional<T>& value = *result;
        if (!value) {
            done({std::nullopt, true, std::nullopt});
            return;
        }
        const bool differs = mixed || (n > 0 && !(value == before));
        // A reply that came for a read already answered shows the answer it
        // took was an older read's, held past the queue's memory, and the next
        // one may be too: both of a pair alike can be old, one of each length.
        const bool undoubted = !doubts || doubts() == doubtedBefore;
        if (value == before && undoubted) {
            done({value, false, std::nullopt});
            return;
        }
        // Each doubt costs the reads it spoils, up to kReads more.
        const quint64 spoilt = doubts ? std::min<quint64>(doubts() - doubtedAtStart, kReads) : 0;
        if (n + 1 >= kReads + int(spoilt)) {
            done({std::nullopt, false, differs ? std::nullopt : value});
            return;
        }
        step<T>(context, read, wanted, done, doubts, value, doubted, doubtedAtStart, n + 1, differs);
    });
}

} // namespace detail

// Reads until two in a row agree, a read fails or kReads are spent (then done
// gets neither a value nor a failure, but the value every read gave where they
// all gave one; a read a doubt spoilt is not counted). wanted is asked after each read: false
// ends the run without done (a newer write decides, say). With doubts, two
// reads agree only while the queue put no answer in doubt since the first was
// sent. Continuations are bound to context.
template <class T>
void run(QObject* context, Read<T> read, std::function<bool()> wanted, std::function<void(const Outcome<T>&)> done,
         Doubts doubts = {})
{
    const quint64 doubted = doubts ? doubts() : 0;
    detail::step<T>(context, std::move(read), std::move(wanted), std::move(done), std::move(doubts), std::nullopt, doubted,
                    doubted, 0, false);
}

} // namespace SteadyReads
