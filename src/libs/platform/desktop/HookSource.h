#pragma once

// The platform's side of the desktop-wide keyboard and mouse hooks.
//
// A HookBackend makes one HookSource per hook thread; HookThread runs it. A
// source reports what it observes to a HookEventSink on its own thread, and the
// sink answers there whether a key event is to be kept from the other programs
// (a platform that cannot keep events away simply ignores the answer).

#include <QPoint>
#include <QString>

#include <atomic>
#include <memory>

namespace Desktop {

struct NativeKeyEvent
{
    // The key's platform code in the form Qt reports as the native scan code of
    // a key event on this platform (on Linux with X11: the X keycode).
    quint32 nativeScanCode = 0;
    bool pressed = false;
    // A press the platform generated because the key is held down.
    bool autoRepeat = false;
};

class HookEventSink
{
public:
    virtual ~HookEventSink() = default;
    // On the keyboard hook thread, before the event reaches other programs where
    // the platform allows that. True asks to keep the event from them.
    virtual bool keyEvent(const NativeKeyEvent& event) = 0;
    // On the mouse hook thread: the pointer position in screen coordinates.
    virtual void pointerMoved(const QPoint& pos) = 0;
};

class HookSource
{
public:
    virtual ~HookSource() = default;

    // On the hook thread, first. An empty text when the source observes events
    // now, else why it cannot.
    virtual QString install() = 0;
    // On the hook thread, after a successful install: reports events until it
    // finds stopRequested set. An empty text when it ended on request, else why
    // it ended.
    virtual QString run(const std::atomic_bool& stopRequested) = 0;
    // From any thread, at any time, also before install() or while it runs: makes
    // run() look at the stop request without waiting for the next event.
    virtual void wake() = 0;
};

class HookBackend
{
public:
    virtual ~HookBackend() = default;
    // On the main thread; the sink outlives the source.
    virtual std::unique_ptr<HookSource> createKeyboardSource(HookEventSink& sink) = 0;
    virtual std::unique_ptr<HookSource> createMouseSource(HookEventSink& sink) = 0;
};

// The hooks of the desktop this process runs on: X11 where a display can be
// reached. Null, after one log line, where there is nothing to observe.
std::unique_ptr<HookBackend> createPlatformHookBackend();

} // namespace Desktop
