#pragma once

#include <QObject>
#include <QPointer>

namespace UtilsQt::detail {

// One piece of pending work tied to a context object: a continuation waiting
// for its future, or a delayed call.
//
// The binding lives beside its context (same thread, no parent) rather than
// under it: a continuation that deletes its own context must not delete the
// object whose signal is running that continuation. When the context dies the
// work is dropped at once, so whatever it captured (promises included) is
// released and the futures fed by it finish cancelled; the binding itself is
// deleted later from the event loop.
class ContextBinding : public QObject
{
public:
    explicit ContextBinding(QObject* context);
    ~ContextBinding() override;

    // The context still exists and the work was neither run nor dropped.
    bool isActive() const;

    // Bindings alive in the process: lets tests prove that nothing is left behind.
    static int liveCount();

protected:
    // Drops the work and schedules the deletion of the binding. Safe to call
    // more than once and from inside the binding's own signals.
    void release();

    virtual void dropWork() = 0;

private:
    QPointer<QObject> m_context;
    bool m_released = false;
};

} // namespace UtilsQt::detail
