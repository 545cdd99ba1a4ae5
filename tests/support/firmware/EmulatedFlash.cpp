#include "firmware/EmulatedFlash.h"

#include "firmware/SyntheticImage.h"

namespace Emu {

bool EmulatedFlash::boot()
{
    if (m_image.isEmpty() && m_packets == 0)
        return m_valid; // nothing was written: the old firmware runs on
    const std::optional<SyntheticImage> image = SyntheticImage::parse(m_image.mid(m_imageOffset));
    m_valid = image && image->model == m_model;
    if (m_valid)
        m_release = image->version;
    return m_valid;
}

} // namespace Emu
