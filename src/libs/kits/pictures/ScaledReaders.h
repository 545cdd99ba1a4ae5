#pragma once

// Readers that decode a picture straight to a reduced size, for the formats
// whose image reader would first make the picture at its own size (a PNG of
// any depth but 8-bit colour, a WebP): a few bytes of such a file can ask
// for hundreds of megabytes of pixels and seconds of work before any scaling.
// Both give the picture at its size divided by the smallest whole factor that
// brings it within pixels (0: no bound), rounded up, as premultiplied ARGB32,
// and its own size in fullSize.

#include <QImage>
#include <QSize>
#include <QString>

namespace ScaledReaders {

struct Result
{
    QImage image;   // null on failure
    QString problem; // why it failed
};

// The smallest whole factor that brings size within pixels (0: no bound).
int factorWithin(const QSize& size, qint64 pixels);
QSize reducedBy(const QSize& size, int factor);

// Averages each square of factor x factor pixels of a premultiplied ARGB32
// picture into one.
QImage reduced(const QImage& image, int factor);

// A PNG read row by row, its rows averaged into the reduced picture as they
// come (an interlaced one is read whole, at 8 bits a sample); its text and
// colour profile chunks are passed over unread. What libpng says goes to
// standard error.
Result readPng(const QByteArray& bytes, qint64 pixels, QSize* fullSize);

// A WebP (the first frame of an animated one) decoded by libwebp straight to
// the reduced size.
Result readWebp(const QByteArray& bytes, qint64 pixels, QSize* fullSize);

} // namespace ScaledReaders
