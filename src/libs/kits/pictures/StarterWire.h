#pragma once

// Between IsolatedDecoder and the starter, the process that forks decoding
// processes. Both ends are this program, on one machine, in native byte order.
//
// Once its readers are loaded the starter sends a Hello on its control socket;
// a program that reads another version there uses none of it. The program sends a Request on the starter's control socket, passing two
// sockets with it: the decoding process's channel (its standard input and
// output, as a decoding process started on its own has) and the report socket.
// On the report socket the starter answers with the decoding process's id
// (4 bytes) and passes a process descriptor of it, by which the program kills
// it at its deadline; once the process has ended, an Exit follows and the
// starter closes the report socket. A report socket closed without an id means
// the starter could not fork.

#include <QtGlobal>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace StarterWire {

using namespace std::chrono_literals;

// The second argument that starts the program as the starter.
inline constexpr char kMode[] = "starter";

// An idle starter ends after this; the next picture starts it again.
inline constexpr auto kIdleEnd = 10min;

inline constexpr char kHelloMagic[] = "ZSTR";

struct Hello
{
    char magic[4];
    quint32 version; // PictureWire::kVersion of the starter's build
};

struct Request
{
    quint32 animation; // 1: every frame, 0: the first
    quint32 cpuSeconds;
    quint64 memoryMiB;
};

struct Exit
{
    qint32 signalled; // 1: ended by signal code, 0: exited with code
    qint32 code;
};

inline constexpr int kMaxPassed = 2;

// One message with up to kMaxPassed descriptors passed along; what sendmsg returns.
inline ssize_t send(int socket, const void* data, size_t size, const int* passed, int count, int flags)
{
    iovec part{const_cast<void*>(data), size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(kMaxPassed * sizeof(int))] = {};
    if (count > 0) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(size_t(count) * sizeof(int));
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(size_t(count) * sizeof(int));
        std::memcpy(CMSG_DATA(header), passed, size_t(count) * sizeof(int));
    }
    ssize_t sent = -1;
    do {
        sent = ::sendmsg(socket, &message, flags | MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

// One message of exactly size bytes: what recvmsg returns (size when whole),
// the descriptors passed along in passed (close-on-exec), -1 where none came.
// Descriptors beyond kMaxPassed, or with a message that is not whole, are closed.
inline ssize_t receive(int socket, void* data, size_t size, int (&passed)[kMaxPassed], int flags)
{
    for (int& fd : passed)
        fd = -1;
    iovec part{data, size};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(kMaxPassed * sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = -1;
    do {
        got = ::recvmsg(socket, &message, flags | MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return got;
    int count = 0;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        const size_t fds = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < fds; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            if (count < kMaxPassed)
                passed[count++] = fd;
            else
                ::close(fd);
        }
    }
    if (got != ssize_t(size) || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC))) {
        for (int& fd : passed) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    return got;
}

} // namespace StarterWire
