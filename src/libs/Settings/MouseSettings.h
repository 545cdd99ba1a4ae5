#pragma once

// Which mouse button is the system's primary one, and notice when the user swaps
// them. Read from the system at every call. Where the system gives no answer
// the primary button is the left one.

#include "platform/mouse/MouseButtonsSource.h"

#include <QObject>

#include <memory>

class MouseSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MouseSettings::SystemPrimaryMouseButton primaryMouseButton READ primaryMouseButton NOTIFY
                   primaryMouseButtonChanged)

public:
    enum SystemPrimaryMouseButton {
        Left = 0,
        Right = 1,
    };
    Q_ENUM(SystemPrimaryMouseButton)

    // The system's own source.
    explicit MouseSettings(QObject* parent = nullptr);
    MouseSettings(std::unique_ptr<Platform::MouseButtonsSource> source, QObject* parent = nullptr);
    ~MouseSettings() override;

    MouseSettings::SystemPrimaryMouseButton primaryMouseButton() const;

signals:
    // Emitted whenever the system's button setting is written, with its value then.
    void primaryMouseButtonChanged(MouseSettings::SystemPrimaryMouseButton button);

private:
    std::unique_ptr<Platform::MouseButtonsSource> m_source;
};
