#pragma once

// Which mouse button the system treats as the primary one, read on demand, and
// a notification when the user changes that setting.

#include <QObject>

#include <memory>

namespace Platform {

class MouseButtonsSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // True when the system has swapped the buttons, so that the right one is primary.
    virtual bool primaryIsRight() = 0;

signals:
    // The button setting was written; it may or may not have changed.
    void buttonsChanged();
};

// The source of this system: on Linux the X server's pointer mapping, inert
// without an X display.
std::unique_ptr<MouseButtonsSource> createMouseButtonsSource();

} // namespace Platform
