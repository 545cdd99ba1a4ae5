#include "L03-transport/ITransportSync.h"

#include "L03-transport/internal/ITransportSyncImpl.h"

void ITransportSync::followImplementation(ITransportSyncImpl* impl)
{
    // The implementation may invalidate itself on the queue's worker thread; the
    // link then reaches this facade through its own thread's event loop.
    impl->propagateInvalidationTo(this);
}
