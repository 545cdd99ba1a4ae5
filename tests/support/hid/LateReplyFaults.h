#pragma once

// The device faults that hand a read an answer it did not ask for, each with
// the name a test row gives it: a reply later than the queue keeps its read
// owed, a reply sent twice, and both at once.
//
//   void aLateAnswerDecidesNothing_data() { FakeHid::addLateOrDoubledReplyRows(); }
//   void aLateAnswerDecidesNothing() { QFETCH(FakeHid::Fault, fault); ... }

#include "hid/EmulatedInterface.h"

#include <QMetaType>
#include <QTest>

namespace FakeHid {

struct NamedFault
{
    const char* name;
    Fault fault;
};

// DelayReplyLongTwice: the copy comes with the answer to the read after the one that takes the late reply.
inline constexpr NamedFault kLateOrDoubledReplies[] = {
    {"answered later than the queue keeps it owed", Fault::DelayReplyLong},
    {"answered twice", Fault::DuplicateReply},
    {"answered later than the queue keeps it owed, twice", Fault::DelayReplyLongTwice},
};

// A data function's column "fault", one row for each.
inline void addLateOrDoubledReplyRows()
{
    QTest::addColumn<Fault>("fault");
    for (const NamedFault& late : kLateOrDoubledReplies)
        QTest::newRow(late.name) << late.fault;
}

} // namespace FakeHid

Q_DECLARE_METATYPE(FakeHid::Fault)
