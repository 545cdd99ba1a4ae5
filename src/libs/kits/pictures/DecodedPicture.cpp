#include "kits/pictures/DecodedPicture.h"

#include <cmath>

QRect DecodedPicture::toFrames(const QRect& rect) const
{
    if (frames.isEmpty() || size.isEmpty())
        return rect;
    const QSize held = frames.first().image.size();
    if (held == size)
        return rect;
    const double sx = double(held.width()) / size.width();
    const double sy = double(held.height()) / size.height();
    const int left = int(std::floor(rect.x() * sx));
    const int top = int(std::floor(rect.y() * sy));
    const int right = int(std::ceil((rect.x() + rect.width()) * sx));
    const int bottom = int(std::ceil((rect.y() + rect.height()) * sy));
    return QRect(left, top, qMax(right - left, rect.width() > 0 ? 1 : 0), qMax(bottom - top, rect.height() > 0 ? 1 : 0));
}
