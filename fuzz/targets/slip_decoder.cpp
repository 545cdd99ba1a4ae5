// The SLIP decoder of the serial bootloader's port over any received bytes: the
// frames and problems it reports do not depend on how the bytes arrive, and
// any frame data that is encoded comes back whole.

#include "FuzzSupport.h"

#include "L03-transport/internal/SlipCodec.h"

namespace {

struct Decoded
{
    QByteArrayList frames;
    QList<SlipCodec::Problem> problems;
    bool inFrame = false;
};

Decoded decodeInBatches(const QByteArray& bytes, const QList<int>& cuts)
{
    SlipCodec codec;
    Decoded out;
    int from = 0;
    for (int cut : cuts) {
        out.frames += codec.decode(bytes.mid(from, cut - from));
        out.problems += codec.problemsSeen();
        from = cut;
    }
    out.frames += codec.decode(bytes.mid(from));
    out.problems += codec.problemsSeen();
    out.inFrame = codec.inFrame();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses where the rest is cut into batches.
    const quint8 seed = data[0];
    const QByteArray bytes = Fuzz::bytes(data + 1, size - 1);

    QList<int> cuts;
    for (int at = 0, step = 1 + seed % 7; at < bytes.size(); at += step, step = 1 + (step * 5 + seed) % 13)
        cuts.append(at);
    const Decoded whole = decodeInBatches(bytes, {});
    const Decoded split = decodeInBatches(bytes, cuts);
    FUZZ_CHECK(whole.frames == split.frames);
    FUZZ_CHECK(whole.problems == split.problems);
    FUZZ_CHECK(whole.inFrame == split.inFrame);
    for (const QByteArray& frame : whole.frames)
        FUZZ_CHECK(frame.size() <= SlipCodec::kDefaultMaxFrameSize);

    // The same bytes as the data of one frame.
    SlipCodec codec;
    const QByteArrayList back = codec.decode(SlipCodec::encode(bytes));
    if (bytes.size() <= SlipCodec::kDefaultMaxFrameSize) {
        FUZZ_CHECK(back == QByteArrayList{bytes});
        FUZZ_CHECK(codec.problemsSeen().isEmpty());
    } else {
        FUZZ_CHECK(back.isEmpty());
        FUZZ_CHECK(codec.problemsSeen() == QList<SlipCodec::Problem>{SlipCodec::Problem::Overflow});
    }
    FUZZ_CHECK(!codec.inFrame());
    return 0;
}
