// Linked into a test (an object library, so nothing needs to call it): the
// test's pictures from outside are decoded by zel_picture_decoder, since the
// test's own executable has no decoding mode.

#include "kits/pictures/IsolatedDecoder.h"

#include <QtGlobal>

namespace {

void useTestPictureDecoder()
{
    IsolatedDecoder::setProgram(QStringLiteral(ZEL_PICTURE_DECODER_PATH));
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(useTestPictureDecoder)
