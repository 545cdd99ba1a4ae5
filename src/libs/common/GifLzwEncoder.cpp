#include "common/GifLzwEncoder.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kMinimumCodeSize = 8;
constexpr uint32_t kClearCode = 1u << kMinimumCodeSize;
constexpr uint32_t kEndCode = kClearCode + 1;
constexpr uint32_t kFirstFreeCode = kClearCode + 2;
constexpr int kFirstCodeSize = kMinimumCodeSize + 1;
// The last code of 12 bits; handing it out starts a fresh dictionary.
constexpr uint32_t kLastCode = 4095;
constexpr size_t kAlphabet = 256;
constexpr size_t kDictionaryEntries = (kLastCode + 1) * kAlphabet;
constexpr size_t kDictionaryBytes = kDictionaryEntries * sizeof(uint16_t);
constexpr size_t kDictionaryAlignment = 32;
constexpr int kMaxBlock = 255;

} // namespace

void GifLzwEncoder::FreeDeleter::operator()(void* p) const
{
    std::free(p);
}

GifLzwEncoder::GifLzwEncoder()
    : m_dictionary(static_cast<uint16_t*>(std::aligned_alloc(kDictionaryAlignment, kDictionaryBytes)))
{
    if (!m_dictionary)
        throw std::bad_alloc();
}

GifLzwEncoder::~GifLzwEncoder() = default;

void GifLzwEncoder::clearDictionary()
{
    std::memset(m_dictionary.get(), 0, kDictionaryBytes);
}

void GifLzwEncoder::encode(const uint8_t* indices, size_t count, QByteArray& out)
{
    m_out = &out;
    m_bits = 0;
    m_bitCount = 0;
    m_blockLength = 0;
    out.append(char(kMinimumCodeSize));
    clearDictionary();

    int codeSize = kFirstCodeSize;
    uint32_t nextCode = kFirstFreeCode;
    writeCode(kClearCode, codeSize);

    if (count > 0) {
        uint32_t current = indices[0];
        for (size_t i = 1; i < count; ++i) {
            const uint8_t index = indices[i];
            uint16_t& slot = m_dictionary[current * kAlphabet + index];
            if (slot != 0) {
                current = slot;
                continue;
            }
            writeCode(current, codeSize);
            const uint32_t code = nextCode++;
            slot = uint16_t(code);
            if (code >= (1u << codeSize))
                ++codeSize;
            if (code == kLastCode) {
                writeCode(kClearCode, codeSize);
                clearDictionary();
                codeSize = kFirstCodeSize;
                nextCode = kFirstFreeCode;
            }
            current = index;
        }
        writeCode(current, codeSize);
    }
    writeCode(kClearCode, codeSize);
    writeCode(kEndCode, kFirstCodeSize);
    finish();
    m_out = nullptr;
}

void GifLzwEncoder::writeCode(uint32_t code, int size)
{
    m_bits |= code << m_bitCount;
    m_bitCount += size;
    while (m_bitCount >= 8) {
        pushByte(uint8_t(m_bits & 0xFF));
        m_bits >>= 8;
        m_bitCount -= 8;
    }
}

void GifLzwEncoder::pushByte(uint8_t byte)
{
    m_block[m_blockLength++] = byte;
    if (m_blockLength == kMaxBlock) {
        m_out->append(char(kMaxBlock));
        m_out->append(reinterpret_cast<const char*>(m_block), kMaxBlock);
        m_blockLength = 0;
    }
}

void GifLzwEncoder::finish()
{
    if (m_bitCount > 0) {
        pushByte(uint8_t(m_bits & 0xFF));
        m_bits = 0;
        m_bitCount = 0;
    }
    if (m_blockLength > 0) {
        m_out->append(char(m_blockLength));
        m_out->append(reinterpret_cast<const char*>(m_block), m_blockLength);
        m_blockLength = 0;
    }
    m_out->append(char(0));
}
