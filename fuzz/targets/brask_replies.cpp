// Gaming-brand input reports through the real queue and action writer: replies
// to requests and the device's 'P' and 'Q' event reports, taken from the input
// one chunk per packet written (the rest unasked). Every request finishes, and
// every event handed on is a whole report.

#include "ScriptedReplies.h"

#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Brask/Reports.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    if (size == 0)
        return 0;
    const quint8 command = data[0];
    Fuzz::ScriptedReplies device(Fuzz::chunks(Fuzz::bytes(data + 1, size - 1)));
    auto queue = std::make_shared<Brask::Queue>(device.transport(), Fuzz::ScriptedReplies::kTimeoutMs);
    QObject::connect(queue.get(), &Brask::Queue::notification, [](const QByteArray& report) {
        FUZZ_CHECK(!Brask::inputReportProblem(report));
    });
    Brask::ActionsCtrl actions(queue);

    const auto get = queue->getData(command, QByteArray(2, '\x01'), QByteArray(3, '\x02'));
    Fuzz::waitFor(get);
    if (get.resultCount() > 0 && std::holds_alternative<QByteArray>(get.result()))
        FUZZ_CHECK(Brask::commandOf(std::get<QByteArray>(get.result())) == command);
    const auto set = actions.setData(command, QByteArray(2, '\x03'), QByteArray(150, '\x04'));
    Fuzz::waitFor(set);

    device.deliverRest();
    return 0;
}
