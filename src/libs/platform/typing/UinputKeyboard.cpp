#include "platform/typing/UinputKeyboard.h"

#include <linux/uinput.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace Typing {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int openDevice(const char* path)
{
    int fd = -1;
    do {
        fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

UinputKeyboard::~UinputKeyboard()
{
    destroy();
}

QString UinputKeyboard::create(const char* path, std::chrono::milliseconds settleTime)
{
    destroy();
    m_fd = openDevice(path);
    if (m_fd < 0)
        return systemError(errno);

    const auto fail = [this](const char* step) {
        const QString why = QStringLiteral("%1: %2").arg(QLatin1String(step), systemError(errno));
        ::close(m_fd);
        m_fd = -1;
        return why;
    };
    if (::ioctl(m_fd, UI_SET_EVBIT, EV_KEY) < 0 || ::ioctl(m_fd, UI_SET_EVBIT, EV_SYN) < 0)
        return fail("UI_SET_EVBIT");
    // Keyboard keys only: a device that announced buttons would be taken for a pointer too.
    for (int code = KEY_ESC; code <= kMaxKeyCode; ++code) {
        if (::ioctl(m_fd, UI_SET_KEYBIT, code) < 0)
            return fail("UI_SET_KEYBIT");
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, kDeviceName, UINPUT_MAX_NAME_SIZE - 1);
    if (::ioctl(m_fd, UI_DEV_SETUP, &setup) < 0)
        return fail("UI_DEV_SETUP");
    if (::ioctl(m_fd, UI_DEV_CREATE) < 0)
        return fail("UI_DEV_CREATE");
    m_readyAt = std::chrono::steady_clock::now() + settleTime;
    return {};
}

QString UinputKeyboard::systemName() const
{
    if (m_fd < 0)
        return {};
    char name[64] = {};
    if (::ioctl(m_fd, UI_GET_SYSNAME(sizeof(name) - 1), name) < 0)
        return {};
    return QString::fromLatin1(name);
}

bool UinputKeyboard::key(quint16 code, bool pressed)
{
    if (m_fd < 0 || code == 0 || code > kMaxKeyCode)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_readyAt)
        std::this_thread::sleep_for(m_readyAt - now);

    input_event events[2]{};
    events[0].type = EV_KEY;
    events[0].code = code;
    events[0].value = pressed ? 1 : 0;
    events[1].type = EV_SYN;
    events[1].code = SYN_REPORT;
    ssize_t written = -1;
    do {
        written = ::write(m_fd, events, sizeof(events));
    } while (written < 0 && errno == EINTR);
    return written == ssize_t(sizeof(events));
}

void UinputKeyboard::destroy()
{
    if (m_fd < 0)
        return;
    ::ioctl(m_fd, UI_DEV_DESTROY);
    ::close(m_fd);
    m_fd = -1;
}

} // namespace Typing
