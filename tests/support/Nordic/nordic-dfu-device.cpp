// An emulated device in Nordic's Secure DFU serial bootloader, as Nordic
// Semiconductor publishes the protocol: SLIP-framed request packets (opcode,
// parameters) on a serial line, answered 60 <opcode> <result> <parameters>.
// It runs as a program of its own on one end of a pseudo-terminal pair
// (socat), so that the program under test meets a real serial line.
//
// It keeps two object types, the command object (the init packet) and data
// objects (the firmware), each with a maximum object size, the bytes received
// and the bytes executed. An Object Create drops what the type holds beyond
// its last executed byte; Object Write packets go unanswered (receipt
// notifications are off). The image is activated on the Object Execute that
// completes the firmware, and only when the init packet is one of the tests'
// (magic "ZNDI", version u16, firmware size u32, firmware CRC-32 u32, all
// little-endian, zero padding) and names exactly this firmware. Activation
// prints "activated <version in hex>" and ends the program, as the device
// restarts without answering.
//
// Every request is printed as one line on stdout ("rx 06 02", or
// "rx 08 +1024" for an Object Write), then the answer ("tx 60 06 01 ...").
//
// Options:
//   --port PATH           the device end of the line (required)
//   --mtu N               reported by MTU Get (default 1025)
//   --command-max N       maximum command object size (256)
//   --data-max N          maximum data object size (4096)
//   --held-init FILE      the init packet the device already holds, whole, executed
//   --held-data FILE      firmware bytes the device already holds (received; executed
//                         up to the last whole object)
//   --corrupt-held        the last held firmware byte is damaged
//   --error OP=RESULT     answer opcode OP (hex) with result code RESULT (hex)
//   --silent OP           never answer opcode OP (hex)
//   --bad-crc-at N        CRC Get answers a wrong CRC when the data offset is N
//   --die-after N         exit (status 3) once N firmware bytes were received

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kEnd = 0xC0;
constexpr std::uint8_t kEsc = 0xDB;
constexpr std::uint8_t kEscEnd = 0xDC;
constexpr std::uint8_t kEscEsc = 0xDD;

constexpr std::uint8_t kResponse = 0x60;
constexpr std::uint8_t kSuccess = 0x01;
constexpr std::uint8_t kOpNotSupported = 0x02;
constexpr std::uint8_t kInvalidParameter = 0x03;
constexpr std::uint8_t kInsufficientResources = 0x04;
constexpr std::uint8_t kInvalidObject = 0x05;
constexpr std::uint8_t kOperationNotPermitted = 0x08;

enum Opcode : std::uint8_t {
    Create = 0x01,
    ReceiptSet = 0x02,
    CrcGet = 0x03,
    Execute = 0x04,
    Select = 0x06,
    MtuGet = 0x07,
    Write = 0x08,
    Ping = 0x09,
};

std::uint32_t crc32(const Bytes& data, std::size_t count)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count && i < data.size(); ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

std::uint32_t le32(const Bytes& data, std::size_t at)
{
    return std::uint32_t(data[at]) | std::uint32_t(data[at + 1]) << 8 | std::uint32_t(data[at + 2]) << 16
           | std::uint32_t(data[at + 3]) << 24;
}

void put32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

std::string hex(const Bytes& data)
{
    std::string text;
    char byte[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02x" : "%02x", data[i]);
        text += byte;
    }
    return text;
}

Bytes readFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

struct ObjectType
{
    std::uint32_t maxSize = 0;
    Bytes received;             // every byte of this type the device holds
    std::size_t executed = 0;   // of them, the bytes of executed objects
    std::size_t objectEnd = 0;  // where the object being written ends
};

struct InitPacket
{
    std::uint16_t version = 0;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
};

class Device
{
public:
    int fd = -1;
    std::uint16_t mtu = 1025;
    ObjectType command;
    ObjectType data;
    std::map<std::uint8_t, std::uint8_t> errors;
    std::set<std::uint8_t> silent;
    long badCrcAt = -1;
    long dieAfter = -1;
    bool commandValid = false;
    InitPacket init;

    void run()
    {
        Bytes frame;
        bool escaped = false;
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) {
                std::printf("line closed\n");
                return;
            }
            for (ssize_t i = 0; i < got; ++i) {
                const std::uint8_t byte = buffer[i];
                if (byte == kEnd) {
                    if (!frame.empty())
                        onPacket(frame);
                    frame.clear();
                    escaped = false;
                } else if (escaped) {
                    frame.push_back(byte == kEscEnd ? kEnd : byte == kEscEsc ? kEsc : byte);
                    escaped = false;
                } else if (byte == kEsc) {
                    escaped = true;
                } else {
                    frame.push_back(byte);
                }
            }
        }
    }

private:
    ObjectType* typeOf(std::uint8_t type) { return type == 1 ? &command : type == 2 ? &data : nullptr; }

    void send(const Bytes& packet)
    {
        std::printf("tx %s\n", hex(packet).c_str());
        std::fflush(stdout);
        Bytes wire;
        for (std::uint8_t byte : packet) {
            if (byte == kEnd) {
                wire.push_back(kEsc);
                wire.push_back(kEscEnd);
            } else if (byte == kEsc) {
                wire.push_back(kEsc);
                wire.push_back(kEscEsc);
            } else {
                wire.push_back(byte);
            }
        }
        wire.push_back(kEnd);
        for (std::size_t sent = 0; sent < wire.size();) {
            const ssize_t n = ::write(fd, wire.data() + sent, wire.size() - sent);
            if (n <= 0)
                return;
            sent += std::size_t(n);
        }
    }

    void answer(std::uint8_t opcode, std::uint8_t result, const Bytes& parameters = {})
    {
        if (silent.count(opcode))
            return;
        Bytes packet{kResponse, opcode, result};
        packet.insert(packet.end(), parameters.begin(), parameters.end());
        send(packet);
    }

    void onPacket(const Bytes& packet)
    {
        const std::uint8_t opcode = packet[0];
        if (opcode == Write)
            std::printf("rx 08 +%zu\n", packet.size() - 1);
        else
            std::printf("rx %s\n", hex(packet).c_str());
        std::fflush(stdout);
        if (const auto error = errors.find(opcode); error != errors.end()) {
            answer(opcode, error->second);
            return;
        }
        const Bytes p(packet.begin() + 1, packet.end());
        switch (opcode) {
        case MtuGet: answer(opcode, kSuccess, {std::uint8_t(mtu), std::uint8_t(mtu >> 8)}); return;
        case Ping: p.size() == 1 ? answer(opcode, kSuccess, p) : answer(opcode, kInvalidParameter); return;
        case ReceiptSet: p.size() == 2 ? answer(opcode, kSuccess) : answer(opcode, kInvalidParameter); return;
        case Select: return select(p);
        case Create: return create(p);
        case Write: return write(p);
        case CrcGet: return crc();
        case Execute: return execute();
        default: answer(opcode, kOpNotSupported);
        }
    }

    ObjectType* m_current = nullptr; // the type of the last Select or Create

    void select(const Bytes& p)
    {
        ObjectType* type = p.size() == 1 ? typeOf(p[0]) : nullptr;
        if (!type) {
            answer(Select, kInvalidParameter);
            return;
        }
        m_current = type;
        Bytes out;
        put32(out, type->maxSize);
        put32(out, std::uint32_t(type->received.size()));
        put32(out, crc32(type->received, type->received.size()));
        answer(Select, kSuccess, out);
    }

    void create(const Bytes& p)
    {
        ObjectType* type = p.size() == 5 ? typeOf(p[0]) : nullptr;
        if (!type) {
            answer(Create, kInvalidParameter);
            return;
        }
        const std::uint32_t size = le32(p, 1);
        if (size == 0 || size > type->maxSize) {
            answer(Create, kInsufficientResources);
            return;
        }
        if (type == &data && !commandValid) {
            answer(Create, kOperationNotPermitted);
            return;
        }
        if (type == &command) {
            type->received.clear();
            type->executed = 0;
            commandValid = false;
        } else {
            type->received.resize(type->executed);
        }
        type->objectEnd = type->received.size() + size;
        m_current = type;
        answer(Create, kSuccess);
    }

    void write(const Bytes& p)
    {
        // Unanswered either way; bytes past the object's end are not taken.
        if (!m_current || m_current->received.size() + p.size() > m_current->objectEnd)
            return;
        m_current->received.insert(m_current->received.end(), p.begin(), p.end());
        if (m_current == &data && dieAfter >= 0 && long(data.received.size()) >= dieAfter) {
            std::printf("died\n");
            std::fflush(stdout);
            std::_Exit(3);
        }
    }

    void crc()
    {
        if (!m_current) {
            answer(CrcGet, kOperationNotPermitted);
            return;
        }
        const std::size_t offset = m_current->received.size();
        std::uint32_t value = crc32(m_current->received, offset);
        if (m_current == &data && long(offset) == badCrcAt)
            value ^= 0x5A5A5A5Au;
        Bytes out;
        put32(out, std::uint32_t(offset));
        put32(out, value);
        answer(CrcGet, kSuccess, out);
    }

    void execute()
    {
        if (!m_current || m_current->received.size() != m_current->objectEnd) {
            answer(Execute, kOperationNotPermitted);
            return;
        }
        m_current->executed = m_current->received.size();
        if (m_current == &command) {
            commandValid = parseInit(command.received);
            answer(Execute, commandValid ? kSuccess : kInvalidObject);
            return;
        }
        if (data.executed < init.size) {
            answer(Execute, kSuccess);
            return;
        }
        if (data.executed == init.size && crc32(data.received, data.executed) == init.crc) {
            std::printf("activated %04x\n", init.version);
            std::fflush(stdout);
            std::_Exit(0);
        }
        std::printf("rejected\n");
        answer(Execute, kInvalidObject);
    }

public:
    bool parseInit(const Bytes& packet)
    {
        if (packet.size() < 14 || std::memcmp(packet.data(), "ZNDI", 4) != 0)
            return false;
        init.version = std::uint16_t(packet[4] | packet[5] << 8);
        init.size = le32(packet, 6);
        init.crc = le32(packet, 10);
        return true;
    }

public:
    void hold(ObjectType& type, const Bytes& bytes)
    {
        type.received = bytes;
        type.executed = type.maxSize ? bytes.size() / type.maxSize * type.maxSize : 0;
        const std::size_t objectSize = init.size && init.size > type.executed ? init.size - type.executed : type.maxSize;
        type.objectEnd = type.executed + std::min<std::size_t>(type.maxSize, objectSize);
        m_current = &type;
    }
};

unsigned long number(const char* text)
{
    return std::strtoul(text, nullptr, 0);
}

} // namespace

int main(int argc, char* argv[])
{
    Device device;
    device.command.maxSize = 256;
    device.data.maxSize = 4096;
    const char* port = nullptr;
    const char* heldInit = nullptr;
    const char* heldData = nullptr;
    bool corruptHeld = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (option == "--corrupt-held") {
            corruptHeld = true;
            continue;
        }
        ++i;
        if (option == "--port")
            port = value;
        else if (option == "--mtu")
            device.mtu = std::uint16_t(number(value));
        else if (option == "--command-max")
            device.command.maxSize = std::uint32_t(number(value));
        else if (option == "--data-max")
            device.data.maxSize = std::uint32_t(number(value));
        else if (option == "--held-init")
            heldInit = value;
        else if (option == "--held-data")
            heldData = value;
        else if (option == "--error")
            device.errors[std::uint8_t(std::strtoul(value, nullptr, 16))] =
                std::uint8_t(std::strtoul(std::strchr(value, '=') ? std::strchr(value, '=') + 1 : "1", nullptr, 16));
        else if (option == "--silent")
            device.silent.insert(std::uint8_t(std::strtoul(value, nullptr, 16)));
        else if (option == "--bad-crc-at")
            device.badCrcAt = long(number(value));
        else if (option == "--die-after")
            device.dieAfter = long(number(value));
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (!port) {
        std::fprintf(stderr, "--port is required\n");
        return 2;
    }
    if (heldInit) {
        // The init packet names the firmware, and so the size of its last object.
        const Bytes init = readFile(heldInit);
        device.commandValid = device.parseInit(init);
        device.hold(device.command, init);
        device.command.executed = device.command.objectEnd = init.size();
    }
    if (heldData) {
        Bytes bytes = readFile(heldData);
        if (corruptHeld && !bytes.empty())
            bytes.back() ^= 0xFF;
        device.hold(device.data, bytes);
    }
    device.fd = ::open(port, O_RDWR | O_NOCTTY);
    if (device.fd < 0) {
        std::perror(port);
        return 2;
    }
    termios raw{};
    if (::tcgetattr(device.fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(device.fd, TCSANOW, &raw);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    device.run();
    return 0;
}
