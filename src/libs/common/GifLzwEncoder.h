#pragma once

// GIF image data: variable-length LZW codes, least significant bit first, in
// sub-blocks of at most 255 bytes. Indices are 8-bit, so the minimum code size is 8.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

class GifLzwEncoder
{
public:
    GifLzwEncoder();
    ~GifLzwEncoder();
    GifLzwEncoder(const GifLzwEncoder&) = delete;
    GifLzwEncoder& operator=(const GifLzwEncoder&) = delete;

    // Appends the minimum code size, the sub-blocks and the closing 00 byte for
    // one frame of palette indices. An empty frame still gives a valid stream.
    void encode(const uint8_t* indices, size_t count, QByteArray& out);

private:
    struct FreeDeleter
    {
        void operator()(void* p) const;
    };

    void clearDictionary();
    void writeCode(uint32_t code, int size);
    void pushByte(uint8_t byte);
    void finish();

    // (code, next index) -> code: one flat table, cleared in full at each reset.
    std::unique_ptr<uint16_t[], FreeDeleter> m_dictionary;
    QByteArray* m_out = nullptr;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    uint8_t m_block[255] = {};
    int m_blockLength = 0;
};
