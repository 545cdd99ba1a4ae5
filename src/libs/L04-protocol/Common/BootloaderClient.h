#pragma once

// What every bootloader client shares: it lives as long as the queues it built
// on its endpoint, follows them into invalidation, and leaves the command
// sequence to the firmware update that holds it. Records go to the client's
// own module logger.

#include "common/IInvalidatable.h"
#include "kits/log/Log.h"

class BootloaderClient : public IInvalidatable
{
    Q_OBJECT

public:
    ~BootloaderClient() override;

protected:
    explicit BootloaderClient(Log::ModuleLogger logger);

    // The client becomes invalid with the queue: at once when the queue already is.
    void follow(IInvalidatable& queue);
    void onInvalidation() override;

private:
    const Log::ModuleLogger m_logger;
};
