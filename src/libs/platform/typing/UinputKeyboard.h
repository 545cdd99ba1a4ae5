#pragma once

// A keyboard device of the kernel's own, made through /dev/uinput. Its key
// events take the road of a real keyboard's: through the compositor's input
// stack to whichever program has the focus, native Wayland programs included.
// Who may open /dev/uinput may therefore type into every program of the seat;
// by default only root may, and the README says how a user grants it to
// himself on purpose.
//
// Key codes are the kernel's (linux/input-event-codes.h).

#include <QString>
#include <QtGlobal>

#include <chrono>

namespace Typing {

// Where key transitions go, one at a time, each as one input frame.
class KeyEventSink
{
public:
    virtual ~KeyEventSink() = default;
    // False when the transition was not taken.
    virtual bool key(quint16 code, bool pressed) = 0;
};

class UinputKeyboard final : public KeyEventSink
{
public:
    static constexpr const char* kDevicePath = "/dev/uinput";
    static constexpr const char* kDeviceName = "Zelmar virtual keyboard";
    // The desktop picks up a new input device a moment after it appears;
    // what is sent before that is lost. The first transition waits for it:
    // a text is typed before the typer returns, so the wait cannot go to the
    // event loop. The program makes its device when it starts, so the wait
    // has passed long before a text comes.
    static constexpr std::chrono::milliseconds kSettleTime{500};
    // The highest key code the device announces: the last one an X keycode reaches.
    static constexpr quint16 kMaxKeyCode = 247;

    UinputKeyboard() = default;
    ~UinputKeyboard() override;
    UinputKeyboard(const UinputKeyboard&) = delete;
    UinputKeyboard& operator=(const UinputKeyboard&) = delete;

    // Makes the device; an empty text when it is there, else why not.
    QString create(const char* path = kDevicePath, std::chrono::milliseconds settleTime = kSettleTime);
    // The device's name in the kernel's input class ("input42"); empty when unknown.
    QString systemName() const;

    bool key(quint16 code, bool pressed) override;

private:
    void destroy();

    int m_fd = -1;
    std::chrono::steady_clock::time_point m_readyAt;
};

} // namespace Typing
