#include "common/IInvalidatable.h"

IInvalidatable::IInvalidatable(QObject* parent) : QObject(parent) {}

IInvalidatable::~IInvalidatable() = default;

bool IInvalidatable::isValid() const
{
    return m_valid.load();
}

void IInvalidatable::invalidate()
{
    // The exchange makes the check and the clearing one step, so two threads
    // invalidating together cannot both run the hook.
    if (!m_valid.exchange(false))
        return;
    onInvalidation();
    emit invalidated();
}

void IInvalidatable::invalidateLater()
{
    QMetaObject::invokeMethod(this, &IInvalidatable::invalidate, Qt::QueuedConnection);
}

void IInvalidatable::onInvalidation() {}

void IInvalidatable::propagateInvalidationTo(IInvalidatable* dependent)
{
    if (!dependent)
        return;
    if (!isValid()) {
        dependent->invalidate();
        return;
    }
    connect(this, &IInvalidatable::invalidated, dependent, &IInvalidatable::invalidate);
    // This object may have been invalidated on another thread between the check
    // and the connection, emitting before the link existed; the dependent must
    // not miss that. invalidate() acts once, so a second delivery is harmless.
    if (!isValid())
        dependent->invalidate();
}
