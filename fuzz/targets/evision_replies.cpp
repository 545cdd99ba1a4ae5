// Chip-vendor table replies and event reports through the real queue, packet
// controller and table memory: whatever the device answers (chunks of the
// input, one per packet written, the rest as unasked reports), every request
// finishes, and a table that reads completely has the size asked for.

#include "ScriptedReplies.h"

#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/QueueNormal.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const quint8 options = data[0];
    Fuzz::ScriptedReplies device(Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    auto queue = std::make_shared<Evision::QueueNormal>(device.transport(), Fuzz::ScriptedReplies::kTimeoutMs);
    auto memory = std::make_shared<Evision::Memory>(std::make_shared<Evision::Ctrl>(queue));
    ProtocolContext context;
    context.useChecksum = options & 1;
    memory->setProtocolContext(context);

    const quint16 readSize = 1 + (options >> 1) % 130;
    const auto read = memory->readTable(0x05, readSize, 0);
    Fuzz::waitFor(read);
    if (read.resultCount() > 0 && std::holds_alternative<QByteArray>(read.result()))
        FUZZ_CHECK(std::get<QByteArray>(read.result()).size() == readSize);
    const auto write = memory->writeTableWithSession(0x06, QByteArray(70, char(options)), 10);
    Fuzz::waitFor(write);

    device.deliverRest();
    return 0;
}
