#include "common/GifPalette.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int kRed = 0;
constexpr int kGreen = 1;
constexpr int kBlue = 2;

// Moves the `wanted` pixels with the smallest values of the channel to the front.
// Equal values alternate between the sides, so that a cut through a large area of
// one value stays balanced.
void selectSmallest(GifPalette::Pixel* pixels, int64_t count, int64_t wanted, int channel)
{
    int64_t left = 0;
    int64_t right = count;
    while (right - left >= 2) {
        const int64_t middle = left + (right - left) / 2;
        const uint8_t pivot = pixels[middle][size_t(channel)];
        std::swap(pixels[middle], pixels[right - 1]);

        int64_t store = left;
        bool moveEqual = false;
        for (int64_t i = left; i < right - 1; ++i) {
            const uint8_t value = pixels[i][size_t(channel)];
            bool move = value < pivot;
            if (value == pivot) {
                move = moveEqual;
                moveEqual = !moveEqual;
            }
            if (move)
                std::swap(pixels[i], pixels[store++]);
        }
        std::swap(pixels[store], pixels[right - 1]);

        if (store > wanted)
            right = store;
        else if (store < wanted)
            left = store + 1;
        else
            break;
    }
}

} // namespace

GifPalette GifPalette::build(std::vector<Pixel>& pixels, bool dither)
{
    GifPalette palette;
    palette.cut(pixels.data(), int64_t(pixels.size()), Range{1, kSize, kSize / 2, kSize / 4, 1}, dither);

    // Node 128 stands for the single entry 1 and never gets a cut of its own;
    // splitting at red 0 sends every search to entry 1 rather than to the
    // transparent entry.
    palette.m_splitChannel[kSize / 2] = kRed;
    palette.m_splitValue[kSize / 2] = 0;
    palette.m_colors[kTransparentIndex] = Rgb{0, 0, 0};
    return palette;
}

void GifPalette::cut(Pixel* pixels, int64_t count, const Range& range, bool dither)
{
    if (range.last <= range.first || count == 0)
        return;
    if (range.last == range.first + 1) {
        setLeafColor(pixels, count, range.first, dither);
        return;
    }

    int minimum[3] = {255, 255, 255};
    int maximum[3] = {0, 0, 0};
    for (int64_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            minimum[c] = std::min<int>(minimum[c], pixels[i][size_t(c)]);
            maximum[c] = std::max<int>(maximum[c], pixels[i][size_t(c)]);
        }
    }
    const int spanRed = maximum[kRed] - minimum[kRed];
    const int spanGreen = maximum[kGreen] - minimum[kGreen];
    const int spanBlue = maximum[kBlue] - minimum[kBlue];
    int channel = kGreen;
    if (spanRed > spanGreen && spanRed > spanBlue)
        channel = kRed;
    else if (spanBlue > spanGreen)
        channel = kBlue;

    const int64_t leftCount = count * (range.split - range.first) / (range.last - range.first);
    selectSmallest(pixels, count, leftCount, channel);

    m_splitChannel[size_t(range.node)] = uint8_t(channel);
    m_splitValue[size_t(range.node)] = pixels[leftCount][size_t(channel)];

    const int half = range.distance / 2;
    cut(pixels, leftCount, Range{range.first, range.split, range.split - range.distance, half, range.node * 2}, dither);
    cut(pixels + leftCount, count - leftCount,
        Range{range.split, range.last, range.split + range.distance, half, range.node * 2 + 1}, dither);
}

void GifPalette::setLeafColor(const Pixel* pixels, int64_t count, int index, bool dither)
{
    Rgb& entry = m_colors[size_t(index)];
    if (dither && index == 1) {
        entry = Rgb{255, 255, 255};
        for (int64_t i = 0; i < count; ++i)
            for (size_t c = 0; c < 3; ++c)
                entry[c] = std::min<int32_t>(entry[c], pixels[i][c]);
        return;
    }
    if (dither && index == kSize - 1) {
        entry = Rgb{0, 0, 0};
        for (int64_t i = 0; i < count; ++i)
            for (size_t c = 0; c < 3; ++c)
                entry[c] = std::max<int32_t>(entry[c], pixels[i][c]);
        return;
    }

    // Sums saturate rather than wrap for frames of many millions of pixels.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t sums[3] = {0, 0, 0};
    for (int64_t i = 0; i < count; ++i)
        for (size_t c = 0; c < 3; ++c)
            sums[c] = std::min(kLimit, sums[c] + pixels[i][c]);
    for (size_t c = 0; c < 3; ++c)
        entry[c] = int32_t(std::min(kLimit, sums[c] + count / 2) / count);
}

void GifPalette::findNearest(const Rgb& rgb, int& bestIndex, int& bestDistance) const
{
    searchNode(1, rgb, bestIndex, bestDistance);
}

void GifPalette::searchNode(int node, const Rgb& rgb, int& bestIndex, int& bestDistance) const
{
    if (node >= kSize) {
        const int index = node - kSize;
        if (index == kTransparentIndex)
            return;
        const Rgb& entry = m_colors[size_t(index)];
        const int64_t distance = std::llabs(int64_t(rgb[0]) - entry[0]) + std::llabs(int64_t(rgb[1]) - entry[1])
                                 + std::llabs(int64_t(rgb[2]) - entry[2]);
        if (distance < bestDistance) {
            bestIndex = index;
            bestDistance = int(distance);
        }
        return;
    }

    const int64_t value = rgb[m_splitChannel[size_t(node)]];
    const int64_t splitValue = m_splitValue[size_t(node)];
    const int nearChild = value >= splitValue ? node * 2 + 1 : node * 2;
    const int farChild = value >= splitValue ? node * 2 : node * 2 + 1;
    searchNode(nearChild, rgb, bestIndex, bestDistance);
    // Every entry behind the far child differs by at least this much in the split channel.
    if (bestDistance > std::llabs(value - splitValue))
        searchNode(farChild, rgb, bestIndex, bestDistance);
}
