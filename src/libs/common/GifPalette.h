#pragma once

// The colour table of one GIF frame: 255 colours chosen by median cut, held in a
// search tree so that mapping a pixel is a short descent instead of a scan.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class GifPalette
{
public:
    static constexpr int kDepth = 8;
    static constexpr int kSize = 1 << kDepth;
    // Reserved for "unchanged since the previous frame"; always written as black.
    static constexpr int kTransparentIndex = 0;

    // Channels are signed: dithered values may leave 0..255 on the way.
    using Rgb = std::array<int32_t, 3>;
    // One pixel taking part in the cut: R, G, B and an unused fourth byte.
    using Pixel = std::array<uint8_t, 4>;

    // Median cut over the pixels, which are reordered in place. With dithering,
    // entry 1 is the darkest and entry 255 the brightest colour of their cells, so
    // that error diffusion can reach the extremes.
    static GifPalette build(std::vector<Pixel>& pixels, bool dither);

    const Rgb& color(int index) const { return m_colors[size_t(index)]; }

    // Nearest entry by the sum of channel differences. bestIndex and bestDistance
    // hold the caller's starting values and are replaced only by a strictly
    // nearer entry; the transparent entry is never chosen.
    void findNearest(const Rgb& rgb, int& bestIndex, int& bestDistance) const;

private:
    struct Range
    {
        int first;
        int last;
        int split;
        int distance;
        int node;
    };

    void cut(Pixel* pixels, int64_t count, const Range& range, bool dither);
    void setLeafColor(const Pixel* pixels, int64_t count, int index, bool dither);
    void searchNode(int node, const Rgb& rgb, int& bestIndex, int& bestDistance) const;

    // Entries; index 0 stays black.
    std::array<Rgb, kSize> m_colors{};
    // Inner nodes 1..255 of the tree; node n has the children 2n and 2n+1, and
    // nodes from kSize on are the leaves of entry node - kSize.
    std::array<uint8_t, kSize> m_splitChannel{};
    std::array<int32_t, kSize> m_splitValue{};
};
