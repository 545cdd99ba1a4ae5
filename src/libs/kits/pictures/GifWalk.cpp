#include "kits/pictures/GifWalk.h"

#include <QtEndian>

namespace {

constexpr quint8 kExtensionIntroducer = 0x21;
constexpr quint8 kImageSeparator = 0x2C;
constexpr quint8 kTrailer = 0x3B;
constexpr quint8 kGraphicControlLabel = 0xF9;
constexpr quint8 kApplicationLabel = 0xFF;
constexpr quint8 kColourTableFlag = 0x80;
constexpr quint8 kInterlacedFlag = 0x40;
constexpr int kSignatureSize = 6;
constexpr int kScreenDescriptorSize = 7;
constexpr int kImageDescriptorSize = 9;

int colourEntries(quint8 packed)
{
    return (packed & kColourTableFlag) ? 2 << (packed & 0x07) : 0;
}

quint16 le16(const char* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

} // namespace

GifWalk::GifWalk(QIODevice& device) : m_device(device) {}

std::optional<quint8> GifWalk::byte()
{
    char value = 0;
    if (!m_device.getChar(&value))
        return std::nullopt;
    return quint8(value);
}

bool GifWalk::skip(qint64 count)
{
    return m_device.skip(count) == count;
}

std::optional<qint64> GifWalk::skipSubBlocks()
{
    qint64 data = 0;
    for (;;) {
        const std::optional<quint8> size = byte();
        if (!size)
            return std::nullopt;
        if (*size == 0)
            return data;
        if (!skip(*size))
            return std::nullopt;
        data += *size;
    }
}

std::optional<GifWalk::Screen> GifWalk::screen()
{
    char descriptor[kScreenDescriptorSize];
    if (!skip(kSignatureSize) || m_device.read(descriptor, kScreenDescriptorSize) != kScreenDescriptorSize)
        return std::nullopt;
    Screen screen;
    screen.size = QSize(le16(descriptor), le16(descriptor + 2));
    screen.colours = {m_device.pos(), colourEntries(quint8(descriptor[4]))};
    screen.background = quint8(descriptor[5]);
    if (!skip(3 * screen.colours.entries))
        m_ended = true;
    return screen;
}

// An extension after its introducer; a graphic control sets what it says of
// the next frame. False when the file ends within it.
bool GifWalk::readExtension(Control& control)
{
    const std::optional<quint8> label = byte();
    if (!label)
        return false;
    if (*label == kGraphicControlLabel || *label == kApplicationLabel) {
        const std::optional<quint8> size = byte();
        if (!size)
            return false;
        const QByteArray first = m_device.read(*size);
        if (first.size() != *size)
            return false;
        if (*label == kGraphicControlLabel) {
            control = Control();
            const quint8 packed = first.isEmpty() ? 0 : quint8(first.at(0));
            control.disposal = (packed >> 2) & 0x07;
            if (first.size() >= 3)
                control.delayCs = le16(first.constData() + 1);
            if (first.size() >= 4 && (packed & 0x01))
                control.transparent = quint8(first.at(3));
        }
    }
    return skipSubBlocks().has_value();
}

std::optional<GifWalk::Frame> GifWalk::nextFrame()
{
    Control control;
    while (!m_ended) {
        const std::optional<quint8> block = byte();
        if (!block || *block == kTrailer)
            break;
        if (*block == kExtensionIntroducer) {
            if (!readExtension(control))
                break;
            continue;
        }
        if (*block != kImageSeparator)
            break;
        char descriptor[kImageDescriptorSize];
        if (m_device.read(descriptor, kImageDescriptorSize) != kImageDescriptorSize)
            break;
        Frame frame;
        frame.number = ++m_frames;
        frame.rect = QRect(le16(descriptor), le16(descriptor + 2), le16(descriptor + 4), le16(descriptor + 6));
        frame.interlaced = quint8(descriptor[8]) & kInterlacedFlag;
        frame.colours = {m_device.pos(), colourEntries(quint8(descriptor[8]))};
        frame.control = control;
        // The colour table, the code size, then the image data.
        if (!skip(3 * frame.colours.entries + 1)) {
            m_ended = true;
            return frame;
        }
        frame.dataAt = m_device.pos() - 1;
        const std::optional<qint64> data = skipSubBlocks();
        frame.complete = data.has_value();
        frame.dataBytes = data.value_or(0);
        m_ended = !frame.complete;
        return frame;
    }
    m_ended = true;
    return std::nullopt;
}
