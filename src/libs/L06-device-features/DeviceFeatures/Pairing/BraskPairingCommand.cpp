#include "L06-device-features/DeviceFeatures/Pairing/BraskPairingCommand.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "kits/futures/Futures.h"

namespace BraskPairingCommand {

QFuture<bool> send(Brask::Queue& queue, QObject* context, const char* tag)
{
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    return ProtocolUtilities::toBoolFuture(queue.setData(kCommand, kHeader, {}), context, tag);
}

} // namespace BraskPairingCommand
