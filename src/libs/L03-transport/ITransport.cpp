#include "L03-transport/ITransport.h"

#include "L03-transport/internal/ITransportImpl.h"

void ITransport::followImplementation(ITransportImpl* impl)
{
    impl->propagateInvalidationTo(this);
    connect(impl, &ITransportImpl::newData, this, &ITransport::newData);
}
