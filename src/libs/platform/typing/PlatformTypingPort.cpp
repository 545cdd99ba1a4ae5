// Which port types text actions in this session: the kernel virtual keyboard
// on a Wayland session where one can be made, XTest on the X server
// otherwise, and nothing without a display.

#include "kits/log/Log.h"
#include "platform/desktop/DesktopSession.h"
#include "platform/typing/UinputTypingPort.h"
#include "platform/typing/X11TypingPort.h"

#include <functional>
#include <optional>
#include <stdexcept>

LOG_MODULE("TypingPort");

namespace Typing {

namespace {

class InertTypingPort final : public TypingPort
{
public:
    explicit InertTypingPort(QString reason) : m_reason(std::move(reason)) {}

    void readLayout() override { throw std::runtime_error("No X11 display to type into: " + m_reason.toStdString()); }
    std::optional<CharacterKey> keyOfCharacter(char32_t) const override { return std::nullopt; }
    std::optional<KeyCode> namedKey(NamedKey) const override { return std::nullopt; }
    std::vector<bool> keysDown(const std::vector<KeyCode>& keys) override { return std::vector<bool>(keys.size()); }
    bool sendKey(KeyCode, bool) override { return false; }
    bool sendCharacter(char32_t, bool) override { return false; }

private:
    QString m_reason;
};

// Each way of typing is told once per process, however often ports come and go.
void tellOnce(bool& told, const std::function<void()>& tell)
{
    if (!told)
        tell();
    told = true;
}

// Why the last kernel virtual keyboard could not be made, empty when it was;
// unset before the first try.
std::optional<QString>& uinputOutcome()
{
    static std::optional<QString> outcome;
    return outcome;
}

std::shared_ptr<TypingPort> uinputPort()
{
    static bool toldUsed = false;
    static bool toldUnusable = false;
    QString why;
    std::shared_ptr<TypingPort> port = UinputTypingPort::create(UinputKeyboard::kDevicePath, &why);
    uinputOutcome() = why;
    if (!port) {
        tellOnce(toldUnusable, [&why] {
            LOG_INFO << "No kernel virtual keyboard (" << Log::raw(why)
                     << "): text actions are typed through XTest, into programs running through XWayland only";
        });
        return nullptr;
    }
    tellOnce(toldUsed, [] {
        LOG_INFO << "Text actions are typed through a kernel virtual keyboard, into every program; characters "
                    "outside the keyboard layout through the Unicode input method (Ctrl+Shift+U, code, Space)";
    });
    return port;
}

} // namespace

std::shared_ptr<TypingPort> platformTypingPort()
{
    static std::weak_ptr<TypingPort> shared;
    if (std::shared_ptr<TypingPort> port = shared.lock())
        return port;

    std::shared_ptr<TypingPort> port;
    if (Desktop::currentSession().kind == Desktop::SessionKind::Wayland)
        port = uinputPort();
    if (!port) {
        auto x11 = std::make_shared<X11TypingPort>();
        const QString error = x11->open();
        if (error.isEmpty()) {
            static bool told = false;
            tellOnce(told, [] {
                LOG_INFO << "Text actions are typed through XTest; characters outside the keyboard layout on a "
                            "spare key mapped to them for the keystroke";
            });
            port = std::move(x11);
        } else {
            static bool warned = false;
            tellOnce(warned, [&error] {
                LOG_WARNING << "No X11 display (" << Log::raw(error) << "): text actions cannot be typed";
            });
            port = std::make_shared<InertTypingPort>(error);
        }
    }
    shared = port;
    return port;
}

QString uinputUnusable()
{
    if (!uinputOutcome())
        uinputPort();
    return *uinputOutcome();
}

} // namespace Typing
