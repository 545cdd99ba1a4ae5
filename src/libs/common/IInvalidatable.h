#pragma once

// Base of every object whose useful life ends with its device: transports,
// queues, protocol objects, features, the device controller.
//
// Invalidation is one-way and never deletes. invalidate() clears the valid flag,
// runs onInvalidation() and emits invalidated(), once in the object's life.
// Links made with propagateInvalidationTo() carry the invalidation on to
// dependents: depth first within one thread, through the event loop of the
// dependent's thread otherwise. A cycle of links ends because an object that is
// already invalid ignores further calls.

#include <QObject>

#include <atomic>

class IInvalidatable : public QObject
{
    Q_OBJECT

public:
    explicit IInvalidatable(QObject* parent = nullptr);
    ~IInvalidatable() override;

    // Safe from any thread.
    bool isValid() const;

    // Makes dependent follow this object into invalidation: at once when this
    // object is already invalid, else when it becomes invalid. Linking the same
    // pair twice is harmless.
    void propagateInvalidationTo(IInvalidatable* dependent);

public slots:
    // Only the first call of all threads together does anything.
    void invalidate();

public:
    // invalidate() from this object's event loop, for a failure found inside a
    // call (a write to a device that is gone): the invalidation reaches every
    // dependent, and features delete their context objects, only after that
    // call and its callers have returned, never under a caller that still holds
    // one of those objects.
    void invalidateLater();

signals:
    void invalidated();

protected:
    // Runs exactly once, inside invalidate(), after isValid() became false and
    // before invalidated() is emitted, on the thread that invalidated.
    virtual void onInvalidation();

private:
    // Read from reader and worker threads as well as the owner's thread.
    std::atomic<bool> m_valid{true};
};
