#pragma once

// The blocks of a GIF, one frame after another, as the decoding reads them:
// PictureLimits measures a GIF by this walk and GifDecoder decodes by it, so
// that both see the same frames, whatever a crafted file hides between them.
//
// A file that ends early, or holds a block that is neither an extension, a
// frame nor the trailer, ends the walk there. The first sub-block of a
// graphic control or application extension is taken whole, whatever its size
// byte says (a zero included), and only then are sub-blocks read up to their
// terminator: the program's image reader walked them so when it decoded GIFs,
// and the limits have always measured that walk.

#include <QIODevice>
#include <QRect>
#include <QSize>

#include <optional>

class GifWalk
{
public:
    // Where a colour table's RGB triples lie in the device; none: 0 entries.
    struct ColourTable
    {
        qint64 at = -1;
        int entries = 0;
    };

    struct Screen
    {
        QSize size; // as declared: 0 on a side the decoder takes from the first frame
        ColourTable colours;
        int background = 0; // the colour table's entry for the background
    };

    // What the graphic control extension before a frame says of it.
    struct Control
    {
        int disposal = 0;     // 2: back to the background after it shows, 3: back to what was before
        int delayCs = 0;      // hundredths of a second
        int transparent = -1; // the colour index left unpainted, or -1
    };

    struct Frame
    {
        int number = 0; // from 1
        QRect rect;     // as declared: it may reach past the screen
        bool interlaced = false;
        ColourTable colours;
        Control control;
        // The minimum code size byte, its sub-blocks after it; -1 when the
        // file ends before it.
        qint64 dataAt = -1;
        bool complete = false; // its sub-blocks reach their terminator
        qint64 dataBytes = 0;  // in its sub-blocks, when complete
    };

    // The device must be open and random-access, at the GIF's first byte.
    explicit GifWalk(QIODevice& device);

    // The screen: asked for first; nothing when the file ends within it.
    std::optional<Screen> screen();
    // The next frame: nothing at the trailer, an unknown block or the file's
    // end. A frame the file ends within comes, marked incomplete, and ends the walk.
    std::optional<Frame> nextFrame();

private:
    std::optional<quint8> byte();
    bool skip(qint64 count);
    // Sub-blocks up to their terminator: the data bytes they hold, or nothing
    // when the file ends first.
    std::optional<qint64> skipSubBlocks();
    bool readExtension(Control& control);

    QIODevice& m_device;
    int m_frames = 0;
    bool m_ended = false;
};
