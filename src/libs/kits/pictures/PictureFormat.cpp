#include "kits/pictures/PictureFormat.h"

namespace PictureFormat {

QByteArray ofContent(const QByteArray& head)
{
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return {};
}

QString acceptedNames()
{
    return QStringLiteral("BMP, GIF, JPEG, PNG or WebP");
}

} // namespace PictureFormat
