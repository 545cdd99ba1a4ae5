#pragma once

// Environment variables set for a while: each is put back as it was (or
// removed again) when the object goes away, last set first restored.

#include <QByteArray>

#include <vector>

namespace TestSupport {

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const QByteArray& value);

private:
    struct Saved
    {
        QByteArray name;
        bool existed;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

} // namespace TestSupport
