#pragma once

// A desktop colour-scheme preference that a test sets, with a count of reads.

#include "platform/theme/ColorSchemeSource.h"

#include <atomic>
#include <memory>

namespace TestSupport {

class FakeColorSchemeSource final : public Platform::ColorSchemeSource
{
public:
    struct State
    {
        std::atomic<Platform::ColorScheme> scheme{Platform::ColorScheme::NoPreference};
        std::atomic<int> reads{0};
    };

    // The state stays with the test when the source is handed over.
    explicit FakeColorSchemeSource(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    Platform::ColorScheme colorScheme() const override
    {
        ++m_state->reads;
        return m_state->scheme;
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace TestSupport
