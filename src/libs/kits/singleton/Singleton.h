#pragma once

// Services reachable without being handed a reference. Mix in as the second
// base after QObject:
//
//   class DevicesList : public QObject, public SingletonGlobal<DevicesList> { ... };
//
// The constructor publishes the object, the destructor withdraws it. There is no
// guard against a second object: the last one constructed is the one found, and
// destroying any of them clears the pointer. "Global" only documents intent.

#include <atomic>

template <class T, bool Global>
class SingletonImpl
{
public:
    static T* instance()
    {
        // The cast happens here, on a fully constructed object, never inside a constructor.
        return static_cast<T*>(s_instance.load(std::memory_order_acquire));
    }

protected:
    SingletonImpl() { s_instance.store(this, std::memory_order_release); }
    ~SingletonImpl() { s_instance.store(nullptr, std::memory_order_release); }
    SingletonImpl(const SingletonImpl&) = delete;
    SingletonImpl& operator=(const SingletonImpl&) = delete;

private:
    static inline std::atomic<SingletonImpl*> s_instance{nullptr};
};

template <class T>
using Singleton = SingletonImpl<T, false>;

template <class T>
using SingletonGlobal = SingletonImpl<T, true>;
