#pragma once

// Readers that decode a picture straight to a reduced size, for the formats
// whose image reader would first make the picture at its own size (a JPEG
// read at less than its size, a PNG of any depth but 8-bit colour, a WebP):
// a few bytes of such a file can ask for hundreds of megabytes of pixels and
// seconds of work before any scaling. Each gives the picture at its size
// divided by the smallest whole factor that brings it within pixels (0: no
// bound), rounded up, as premultiplied ARGB32, to a RowSink, and its own
// size in fullSize before the first row. A JPEG and a PNG give their rows as
// they are decoded, so that the picture need not be held whole in either
// size: the decoding process sends them on as they come.

#include <QImage>
#include <QSize>
#include <QString>

namespace ScaledReaders {

// Where a reader puts the rows of the picture it reduces, top to bottom.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // The reduced size, before the first row; false when the rows cannot be
    // taken (no memory for them, a size beyond the limits): the reading stops.
    virtual bool begin(const QSize& size) = 0;
    // Where the next row goes (begin's width of pixels); rowFilled() once it is there.
    virtual QRgb* nextRow() = 0;
    virtual void rowFilled() = 0;
    // count rows of width pixels at once, one after the other; by default
    // each through nextRow().
    virtual void rows(const QRgb* pixels, int width, int count);
};

// The rows as one picture.
class ImageRows : public RowSink
{
public:
    QImage image;

    bool begin(const QSize& size) override;
    QRgb* nextRow() override;
    void rowFilled() override;
    // The rows that did not come, transparent.
    void complete();

private:
    int m_row = 0;
};

// The smallest whole factor that brings size within pixels (0: no bound).
int factorWithin(const QSize& size, qint64 pixels);
QSize reducedBy(const QSize& size, int factor);

// Averages each square of factor x factor pixels of a premultiplied ARGB32
// picture into one.
QImage reduced(const QImage& image, int factor);

// Each reader: why it failed, or empty once every row has gone to the sink.

// A JPEG decoded by libjpeg at the largest scale it offers that divides the
// factor (a half, a quarter, an eighth), the rest averaged as the rows come.
// What libjpeg says goes to standard error.
QString readJpeg(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize);

// A PNG read row by row, its rows averaged into the reduced picture as they
// come (an interlaced one is read whole, at 8 bits a sample); its text and
// colour profile chunks are passed over unread. What libpng says goes to
// standard error.
QString readPng(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize);

// A WebP (the first frame of an animated one) decoded by libwebp straight to
// the reduced size.
QString readWebp(const QByteArray& bytes, qint64 pixels, RowSink& sink, QSize* fullSize);

} // namespace ScaledReaders
