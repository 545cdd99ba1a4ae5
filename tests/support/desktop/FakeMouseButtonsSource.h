#pragma once

// Mouse buttons that a test swaps; setSwapped notifies like the system does
// when the user writes the setting, even without a change.

#include "platform/mouse/MouseButtonsSource.h"

namespace TestSupport {

class FakeMouseButtonsSource final : public Platform::MouseButtonsSource
{
    Q_OBJECT

public:
    bool primaryIsRight() override
    {
        ++reads;
        return swapped;
    }

    void setSwapped(bool value)
    {
        swapped = value;
        emit buttonsChanged();
    }

    bool swapped = false;
    int reads = 0;
};

} // namespace TestSupport
