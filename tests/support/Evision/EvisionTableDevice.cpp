#include "Evision/EvisionTableDevice.h"

#include "Evision/EvisionKeyEvents.h"

#include <QMutexLocker>

#include <algorithm>
#include <memory>
#include <utility>

namespace Emu {

namespace {

constexpr quint8 kReportId = 0x04;
constexpr int kHeaderSize = 8;
constexpr int kOffsetHighByte = 7;
// Byte 7 of a plain packet whose offset fits 16 bits.
constexpr quint8 kPlainMarker = 0x55;
constexpr quint8 kDongleState = 0xAA;
constexpr quint8 kEnterBootloader = 0xEE;
constexpr quint8 kLinked = 0xFF;
// What a dongle's pairing firmware takes (EvisionPairingFirmware): the radio
// report, and the two commands of the normal form.
constexpr quint8 kPairingRadioReport = 0x08;
constexpr quint8 kPairingInit = 0x20;
constexpr quint8 kPairingPrepare = 0x21;
constexpr quint8 kModeTableRead = 0x05;
constexpr quint8 kIndexTableRead = 0x9B;
constexpr int kCustomColorsBlockSize = 378;
// Bytes 4 and 7 of a dongle-state reply carry state, not length and offset.
constexpr quint8 kDongleReplyLengthByte = 0x00;
constexpr quint8 kDongleReplyHighByte = 0x01;

struct TablePair
{
    std::optional<quint8> read;
    std::optional<quint8> write;
};

// The tables each firmware family answers to out of the box.
const QList<TablePair> kEvisionTables{
    {0x05, 0x06}, // mode table
    {0x07, {}},   // default layout
    {0x08, 0x09}, // key mapping
    {0x0A, 0x0B}, // custom colours
    {0x14, 0x15}, // macros
    {0x1A, {}},   // battery state
    {{}, 0x3D},   // system lighting flag of the desk pad
};
const QList<TablePair> kVorlanTables{
    {0x05, 0x06}, {0x87, {}}, {0x88, 0x89}, {0x8A, 0x8B}, {0x9B, {}}, {0x94, 0x95}, {0x9A, {}},
    {{}, 0x7A}, // logo and dongle colours
    {0x83, {}}, // basic information
};
constexpr quint8 kBasicInfoRead = 0x83;
constexpr int kBasicInfoSize = 28;
constexpr int kBasicInfoKeyCount = 5;
constexpr int kModeBlockSize = 64;
constexpr int kSocdSwitch = 62;

quint16 sumFrom3(const QByteArray& bytes, int end)
{
    quint32 sum = 0;
    for (int i = 3; i < end && i < bytes.size(); ++i)
        sum += quint8(bytes.at(i));
    return quint16(sum & 0xFFFF);
}

} // namespace

EvisionTableDevice::EvisionTableDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path)
    : EvisionTableDevice(backend, path, Options{})
{
}

EvisionTableDevice::~EvisionTableDevice()
{
    // Neither side of a radio link is left pointing at the other, whichever goes first.
    EvisionTableDevice* dongle = nullptr;
    {
        QMutexLocker lock(&deviceMutex());
        dongle = std::exchange(m_carrier, nullptr);
    }
    if (dongle)
        dongle->forgetKeyboard(this);
    if (m_options.dongle)
        linkKeyboard(nullptr);
    detach();
}

EvisionTableDevice::EvisionTableDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path, Options options)
    : EmulatedInterface(backend,
                        FakeHid::interfaceInfo(path, options.vendorId, options.productId, options.interfaceNumber,
                                               options.usagePage, options.usage, options.releaseNumber),
                        options.containerId),
      m_options(std::move(options))
{
    for (const TablePair& pair : m_options.family == Family::Vorlan ? kVorlanTables : kEvisionTables)
        defineTable(pair.read, pair.write);
    node()->setReportIds(0, QVector<quint8>{kReportId} + m_options.eventReportIds, m_options.reportSize);
}

quint8 EvisionTableDevice::stxCommand() const { return m_options.family == Family::Vorlan ? 0x81 : 0x01; }

quint8 EvisionTableDevice::etxCommand() const { return m_options.family == Family::Vorlan ? 0x82 : 0x02; }

QList<EvisionTableDevice::FormRule> EvisionTableDevice::sleepTimerFormRules(int profiles)
{
    constexpr quint8 kModeTableWrite = 0x06;
    constexpr int kBlockSize = 64;
    constexpr int kTimers = 34;
    constexpr int kTimersEnd = 38;
    QList<FormRule> rules;
    for (int block = 0; block < profiles; ++block)
        rules.append({kModeTableWrite, block * kBlockSize + kTimers, block * kBlockSize + kTimersEnd, {}, true});
    return rules;
}

quint8 EvisionTableDevice::batteryCommand() const { return m_options.family == Family::Vorlan ? 0x9A : 0x1A; }

void EvisionTableDevice::setBattery(quint8 level, quint8 charging, quint8 spare)
{
    QMutexLocker lock(&deviceMutex());
    const char state[] = {char(level), char(charging), char(spare)};
    m_battery = QByteArray(state, sizeof(state));
}

int EvisionTableDevice::batteryReads() const
{
    QMutexLocker lock(&deviceMutex());
    return m_batteryReads;
}

void EvisionTableDevice::defineTable(std::optional<quint8> readCommand, std::optional<quint8> writeCommand)
{
    QMutexLocker lock(&deviceMutex());
    const int table = m_nextTable++;
    if (readCommand)
        m_routes[*readCommand] = {table, Access::Read};
    if (writeCommand)
        m_routes[*writeCommand] = {table, Access::Write};
    m_tables[table];
}

QByteArray EvisionTableDevice::table(quint8 command) const
{
    QMutexLocker lock(&deviceMutex());
    const auto route = m_routes.constFind(command);
    return route == m_routes.cend() ? QByteArray() : m_tables.value(route->table);
}

void EvisionTableDevice::setTable(quint8 command, const QByteArray& bytes)
{
    QMutexLocker lock(&deviceMutex());
    memory(command) = bytes;
}

void EvisionTableDevice::setCommandHandler(quint8 command, Handler handler)
{
    QMutexLocker lock(&deviceMutex());
    m_handlers[command] = std::move(handler);
}

void EvisionTableDevice::observeWrites(quint8 command, WriteObserver observer)
{
    QMutexLocker lock(&deviceMutex());
    if (observer)
        m_writeObservers[command] = std::move(observer);
    else
        m_writeObservers.remove(command);
}

void EvisionTableDevice::setDongleState(const QByteArray& state)
{
    QMutexLocker lock(&deviceMutex());
    m_dongleState = state;
}

void EvisionTableDevice::sendEvent(quint8 command, const QByteArray& payload)
{
    QByteArray report(kHeaderSize, '\0');
    report[0] = char(kReportId);
    report[3] = char(command);
    report[4] = char(payload.size());
    sendInput(padded(report + payload, m_options.reportSize));
}

void EvisionTableDevice::attachRawEndpoint(std::shared_ptr<FakeHid::Node> raw)
{
    QMutexLocker lock(&deviceMutex());
    m_raw = std::move(raw);
}

void EvisionTableDevice::changeOnKeyboard(int offset, const QByteArray& bytes)
{
    editModeTable(offset, bytes, EvisionKeyEvents::kFnRelease);
}

void EvisionTableDevice::switchProfileOnKeyboard(int index)
{
    editModeTable(0, QByteArray(1, char(index)), EvisionKeyEvents::kFnPress);
}

bool EvisionTableDevice::toggleSOCDOnKeyboard()
{
    QByteArray modes = table(kModeTableRead);
    const int block = modes.isEmpty() ? 0 : quint8(modes.at(0));
    const int at = block * kModeBlockSize + kSocdSwitch;
    const bool on = at >= modes.size() || modes.at(at) == 0;
    changeOnKeyboard(at, QByteArray(1, char(on ? 1 : 0)));
    return on;
}

void EvisionTableDevice::setKeyCount(int count)
{
    QMutexLocker lock(&deviceMutex());
    QByteArray& info = memory(kBasicInfoRead);
    if (info.size() < kBasicInfoSize)
        info.append(QByteArray(kBasicInfoSize - info.size(), '\0'));
    info[kBasicInfoKeyCount] = char(count);
}

QByteArray EvisionTableDevice::tableBlock(quint8 command, int offset, int size) const
{
    QByteArray block = table(command).mid(offset, size);
    return block + QByteArray(size - block.size(), '\0');
}

void EvisionTableDevice::editModeTable(int offset, const QByteArray& bytes, quint8 event)
{
    std::shared_ptr<FakeHid::Node> raw;
    EvisionTableDevice* dongle = nullptr;
    {
        QMutexLocker lock(&deviceMutex());
        QByteArray& modes = memory(kModeTableRead);
        if (modes.size() < offset + bytes.size())
            modes.append(QByteArray(offset + bytes.size() - modes.size(), '\0'));
        modes.replace(offset, bytes.size(), bytes);
        raw = m_raw;
        dongle = m_carrier;
    }
    // Taken by the dongle without the keyboard's lock: a dongle locks itself
    // before its keyboard, as it does for every request it carries.
    const QByteArray report = EvisionKeyEvents::shortReport(0, event);
    if (dongle && dongle->reportFromKeyboard(this, report))
        return;
    if (raw)
        raw->pushInput(report);
}

void EvisionTableDevice::forgetKeyboard(const EvisionTableDevice* keyboard)
{
    QMutexLocker lock(&deviceMutex());
    if (m_linked != keyboard)
        return;
    m_linked = nullptr;
    m_dongleState = QByteArray(1, '\0');
}

void EvisionTableDevice::setCarrier(EvisionTableDevice* dongle)
{
    QMutexLocker lock(&deviceMutex());
    m_carrier = dongle;
}

bool EvisionTableDevice::reportFromKeyboard(const EvisionTableDevice* keyboard, const QByteArray& report)
{
    std::shared_ptr<FakeHid::Node> node;
    {
        QMutexLocker lock(&deviceMutex());
        if (m_linked != keyboard || hasVanished())
            return false;
        node = this->node();
    }
    if (node->isGone())
        return false;
    node->pushInput(report);
    return true;
}

QByteArray EvisionTableDevice::customColors(int profile, int stride) const
{
    const quint8 write = m_options.family == Family::Vorlan ? 0x8B : 0x0B;
    QByteArray block = table(write).mid(profile * stride, kCustomColorsBlockSize);
    return block + QByteArray(kCustomColorsBlockSize - block.size(), '\0');
}

void EvisionTableDevice::setIndexTable(const QByteArray& table)
{
    setTable(kIndexTableRead, table);
}

void EvisionTableDevice::refuseCommand(quint8 command, Refusal refusal)
{
    QMutexLocker lock(&deviceMutex());
    m_refusedCommands[command] = refusal;
}

void EvisionTableDevice::refuseNext(quint8 command, int count, Refusal refusal)
{
    QMutexLocker lock(&deviceMutex());
    m_refuseNext[command] = {count, refusal};
}

void EvisionTableDevice::faultWritePacket(quint8 command, int index, FakeHid::Fault fault)
{
    // Matchers run under the device's lock, one request at a time.
    auto seen = std::make_shared<int>(0);
    injectFault(fault, 1, [this, command, index, seen](const QByteArray& report) {
        const std::optional<Packet> packet = parse(report);
        return packet && packet->command == command && (*seen)++ == index;
    });
}

void EvisionTableDevice::setPacketLog(bool enabled)
{
    QMutexLocker lock(&deviceMutex());
    m_packetLog = enabled;
    setRecordOutputReports(enabled);
}

QStringList EvisionTableDevice::trace() const
{
    QMutexLocker lock(&deviceMutex());
    return m_trace;
}

QList<EvisionTableDevice::Packet> EvisionTableDevice::packets() const
{
    QMutexLocker lock(&deviceMutex());
    return m_packets;
}

void EvisionTableDevice::clearTrace()
{
    QMutexLocker lock(&deviceMutex());
    m_trace.clear();
    m_packets.clear();
}

bool EvisionTableDevice::inSession() const
{
    QMutexLocker lock(&deviceMutex());
    return m_inSession;
}

void EvisionTableDevice::pluggedInAgain()
{
    m_inSession = false;
}

int EvisionTableDevice::bracketsRefused() const
{
    QMutexLocker lock(&deviceMutex());
    return m_bracketsRefused;
}

int EvisionTableDevice::stxCount() const
{
    QMutexLocker lock(&deviceMutex());
    return m_stxCount;
}

int EvisionTableDevice::etxCount() const
{
    QMutexLocker lock(&deviceMutex());
    return m_etxCount;
}

int EvisionTableDevice::checksumErrors() const
{
    QMutexLocker lock(&deviceMutex());
    return m_checksumErrors;
}

int EvisionTableDevice::writesRefusedOutsideSession() const
{
    QMutexLocker lock(&deviceMutex());
    return m_refusedWrites;
}

QStringList EvisionTableDevice::refusals() const
{
    QMutexLocker lock(&deviceMutex());
    return m_refusals;
}

std::optional<EvisionTableDevice::Packet> EvisionTableDevice::parse(const QByteArray& report) const
{
    if (report.size() < kHeaderSize || quint8(report.at(0)) != kReportId)
        return std::nullopt;
    Packet packet;
    packet.command = quint8(report.at(3));
    packet.length = quint8(report.at(4));
    packet.offsetHigh = quint8(report.at(kOffsetHighByte));
    packet.offset = quint8(report.at(5)) | (quint8(report.at(6)) << 8);
    packet.checksum = quint16(quint8(report.at(1)) | (quint8(report.at(2)) << 8));
    // The checksummed form always carries offset bits 16-23 in byte 7; the plain
    // form carries them in place of its marker where the firmware addresses 24 bits.
    const bool checksummed = packet.checksum != 0;
    const FormRule* rule = ruleFor(packet.command, packet.offset);
    const bool extended = m_options.offsets24 || (rule && rule->extendedAddressing.value_or(false));
    if (checksummed || (extended && packet.offsetHigh != kPlainMarker))
        packet.offset |= packet.offsetHigh << 16;
    packet.payload = report.mid(kHeaderSize, packet.length);
    return packet;
}

const EvisionTableDevice::FormRule* EvisionTableDevice::ruleFor(quint8 command, int offset) const
{
    for (const FormRule& rule : m_options.formRules) {
        if (rule.command == command && offset >= rule.offsetFrom && offset < rule.offsetTo)
            return &rule;
    }
    return nullptr;
}

QString EvisionTableDevice::formProblem(const QByteArray& report, const Packet& packet, bool session) const
{
    if (report.size() != m_options.reportSize)
        return QStringLiteral("a report of %1 bytes, not %2").arg(report.size()).arg(m_options.reportSize);
    const bool checksummed = packet.checksum != 0;
    if (checksummed && !packet.checksumValid)
        return QStringLiteral("a wrong checksum");
    const bool marker = packet.offsetHigh == kPlainMarker;
    if (session) {
        // The sessions' own packets are taken in either form.
        return checksummed || marker ? QString() : QStringLiteral("a plain packet without the 0x55 marker");
    }
    const FormRule* rule = ruleFor(packet.command, packet.offset);
    const bool wantChecksum = rule && rule->checksum ? *rule->checksum : m_options.requireChecksum;
    if (wantChecksum != checksummed)
        return wantChecksum ? QStringLiteral("a plain packet, the checksummed form expected")
                            : QStringLiteral("a checksummed packet, the plain form expected");
    if (checksummed)
        return {};
    if (rule && rule->extendedAddressing) {
        if (*rule->extendedAddressing && marker)
            return QStringLiteral("the 0x55 marker, offset bits 16-23 expected in byte 7");
        if (!*rule->extendedAddressing && !marker)
            return QStringLiteral("offset bits in byte 7, the 0x55 marker expected");
        return {};
    }
    if (!marker && !m_options.offsets24)
        return QStringLiteral("byte 7 is 0x%1, not the 0x55 marker").arg(packet.offsetHigh, 2, 16, QLatin1Char('0'));
    return {};
}

EvisionTableDevice::Route EvisionTableDevice::routeOf(quint8 command)
{
    auto route = m_routes.constFind(command);
    if (route == m_routes.cend()) {
        const int table = m_nextTable++;
        route = m_routes.insert(command, {table, Access::Write});
    }
    return *route;
}

QByteArray& EvisionTableDevice::memory(quint8 command) { return m_tables[routeOf(command).table]; }

void EvisionTableDevice::addTrace(const char* kind, const Packet& packet)
{
    if (!m_packetLog)
        return;
    m_trace << QStringLiteral("%1 %2 %3+%4")
                   .arg(QLatin1String(kind))
                   .arg(packet.command, 2, 16, QLatin1Char('0'))
                   .arg(packet.offset)
                   .arg(packet.length);
}

QByteArray EvisionTableDevice::reply(const QByteArray& request, const Packet& packet, quint8 length,
                                     const QByteArray& payload, std::optional<quint8> offsetHigh) const
{
    QByteArray answer = request.left(kHeaderSize);
    answer[1] = answer[2] = '\0';
    answer[4] = char(length);
    if (offsetHigh)
        answer[7] = char(*offsetHigh);
    answer += payload;
    if (packet.checksum != 0) {
        // Checksummed requests get checksummed replies.
        const quint16 sum = sumFrom3(answer, kHeaderSize + payload.size());
        answer[1] = char(sum & 0xFF);
        answer[2] = char(sum >> 8);
    }
    return padded(answer, m_options.reportSize);
}

QByteArray EvisionTableDevice::dongleState() const
{
    QMutexLocker lock(&deviceMutex());
    return m_dongleState;
}

void EvisionTableDevice::hostPairing(EvisionPairingFirmware* firmware)
{
    QMutexLocker lock(&deviceMutex());
    m_pairing = firmware;
}

void EvisionTableDevice::linkKeyboard(EvisionTableDevice* keyboard)
{
    QMutexLocker lock(&deviceMutex());
    if (m_linked && m_linked != keyboard)
        m_linked->setCarrier(nullptr);
    m_linked = keyboard;
    if (keyboard)
        keyboard->setCarrier(this);
    m_dongleState = QByteArray(1, char(keyboard ? kLinked : 0x00));
}

EvisionTableDevice* EvisionTableDevice::linkedKeyboard() const
{
    QMutexLocker lock(&deviceMutex());
    return m_linked;
}

int EvisionTableDevice::lostInTheAir() const
{
    QMutexLocker lock(&deviceMutex());
    return m_lostInTheAir;
}

QList<QByteArray> EvisionTableDevice::takeFromRadio(const QByteArray& report)
{
    return respond(report);
}

bool EvisionTableDevice::answersAtOnce(const QByteArray& report) const
{
    if (!m_options.dongle || report.size() <= 3)
        return false;
    const quint8 command = quint8(report.at(3));
    return command == kDongleState || command == kEnterBootloader || quint8(report.at(0)) == kPairingRadioReport ||
           EvisionPairingFirmware::isNormalCommand(report, kPairingInit) ||
           EvisionPairingFirmware::isNormalCommand(report, kPairingPrepare);
}

std::optional<QList<QByteArray>> EvisionTableDevice::carryOverRadio(const QByteArray& report, const Packet& packet)
{
    if (packet.command == kDongleState || packet.command == kEnterBootloader)
        return std::nullopt; // the dongle's own
    if (m_options.strict && report.size() != m_options.reportSize) {
        m_refusals << QStringLiteral("%1: a report of %2 bytes, not %3")
                          .arg(packet.command, 2, 16, QLatin1Char('0'))
                          .arg(report.size())
                          .arg(m_options.reportSize);
        return QList<QByteArray>();
    }
    if (!m_linked) {
        ++m_lostInTheAir;
        return QList<QByteArray>();
    }
    // The radio carries the packet, not the report: the keyboard gets it at its
    // own report size, and its replies come back at the dongle's.
    QList<QByteArray> replies = m_linked->takeFromRadio(padded(report, m_linked->options().reportSize));
    for (QByteArray& reply : replies)
        reply = padded(reply.left(m_options.reportSize), m_options.reportSize);
    return replies;
}

QList<QByteArray> EvisionTableDevice::respond(const QByteArray& report)
{
    QMutexLocker lock(&deviceMutex());
    if (m_pairing) {
        if (std::optional<QList<QByteArray>> replies = m_pairing->answer(report, true))
            return *replies;
    }
    std::optional<Packet> parsed = parse(report);
    if (!parsed)
        return {};
    if (m_options.dongle) {
        if (std::optional<QList<QByteArray>> replies = carryOverRadio(report, *parsed))
            return *replies;
    }
    Packet packet = *parsed;
    const quint8 command = packet.command;
    const bool session = command == stxCommand() || command == etxCommand();
    const bool answered = session || m_handlers.contains(command) || command == kDongleState || command == batteryCommand();
    const Route route = answered ? Route{-1, Access::Read} : routeOf(command);
    // A read request carries no payload; everything else is summed over its payload too.
    const int summed = route.access == Access::Read ? kHeaderSize : kHeaderSize + packet.length;
    packet.checksumValid = packet.checksum == sumFrom3(report, summed);
    packet.inSession = m_inSession;
    if (m_options.strict) {
        if (const QString problem = formProblem(report, packet, session); !problem.isEmpty()) {
            if (!packet.checksumValid && (packet.checksum != 0 || m_options.requireChecksum))
                ++m_checksumErrors;
            m_refusals << QStringLiteral("%1: %2").arg(command, 2, 16, QLatin1Char('0')).arg(problem);
            return {};
        }
    } else if (m_options.requireChecksum && !packet.checksumValid) {
        ++m_checksumErrors;
        return {};
    }
    if (command == batteryCommand() && !m_handlers.contains(command)) {
        ++m_batteryReads;
        switch (takeRefusal(command)) {
        case Refusal::NoReply:
            return {};
        case Refusal::WrongReply:
            return {corrupt(reply(report, packet, quint8(packet.length), packet.payload))};
        case Refusal::None:
            break;
        }
        QByteArray data = m_battery.left(packet.length);
        data.append(QByteArray(packet.length - data.size(), '\0'));
        return {reply(report, packet, quint8(packet.length), data)};
    }
    if (m_packetLog)
        m_packets.append(packet);

    const Refusal refusal = takeRefusal(command);
    if (refusal != Refusal::None) {
        addTrace("X", packet);
        if (refusal == Refusal::NoReply)
            return {};
        return {corrupt(reply(report, packet, quint8(packet.length), packet.payload))};
    }

    if (session) {
        const bool start = command == stxCommand();
        const QString name = start ? QStringLiteral("STX") : QStringLiteral("ETX");
        if (start == m_inSession) {
            // A bracket out of place (an STX inside an open session, an ETX with
            // none open): the firmware keeps the session as it is and answers nothing.
            m_trace << QStringLiteral("X ") + name;
            ++m_bracketsRefused;
            return {};
        }
        m_trace << name;
        ++(start ? m_stxCount : m_etxCount);
        m_inSession = start;
        return {reply(report, packet, 0, {}, quint8(0))};
    }
    if (const auto handler = m_handlers.constFind(command); handler != m_handlers.cend()) {
        addTrace("H", packet);
        const std::optional<QByteArray> payload = (*handler)(packet);
        if (!payload)
            return {};
        return {reply(report, packet, quint8(payload->size()), *payload)};
    }
    if (command == kDongleState) {
        addTrace("H", packet);
        return {reply(report, packet, kDongleReplyLengthByte, m_dongleState, kDongleReplyHighByte)};
    }

    QByteArray& bytes = m_tables[route.table];
    if (route.access == Access::Read) {
        addTrace("R", packet);
        QByteArray data = bytes.mid(packet.offset, packet.length);
        data.append(QByteArray(packet.length - data.size(), '\0'));
        return {reply(report, packet, quint8(packet.length), data)};
    }
    addTrace(m_options.traceWriteForms && !m_inSession ? "P" : "W", packet);
    if (const auto observer = m_writeObservers.constFind(command); observer != m_writeObservers.cend())
        (*observer)(packet);
    if (m_options.requireSession && !m_inSession) {
        ++m_refusedWrites;
    } else {
        // Grows in place (amortised), so tables of several MiB fill in linear time.
        const int end = packet.offset + packet.payload.size();
        if (const int was = bytes.size(); was < end) {
            bytes.resize(end);
            std::fill(bytes.begin() + was, bytes.end(), '\0');
        }
        std::copy(packet.payload.cbegin(), packet.payload.cend(), bytes.begin() + packet.offset);
    }
    return {reply(report, packet, quint8(packet.length), packet.payload)};
}

EvisionTableDevice::Refusal EvisionTableDevice::takeRefusal(quint8 command)
{
    Refusal refusal = m_refusedCommands.value(command, Refusal::None);
    if (auto next = m_refuseNext.find(command); next != m_refuseNext.end() && next->first > 0) {
        --next->first;
        refusal = next->second;
    }
    return refusal;
}

QByteArray EvisionTableDevice::corrupt(const QByteArray& reply) const
{
    // Another offset: answers neither this request nor the one before.
    QByteArray wrong = reply;
    if (wrong.size() > 5)
        wrong[5] = char(quint8(wrong.at(5)) ^ 0xA5);
    return wrong;
}

} // namespace Emu
