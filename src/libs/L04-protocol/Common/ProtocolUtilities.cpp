#include "L04-protocol/Common/ProtocolUtilities.h"

#include "kits/log/Log.h"

#include <algorithm>

LOG_MODULE("ProtocolUtilities");

namespace ProtocolUtilities {

void logProtocolError(const WriteOperationResult& status, const QString& message)
{
    LOG_ERROR << message << status;
}

std::vector<Chunk> splitToChunks(const QByteArray& data, unsigned int chunkSize, int startOffset)
{
    if (chunkSize == 0) {
        // Would never advance through non-empty data; no caller means it.
        LOG_ERROR << "Refusing to split " << data.size() << " bytes into chunks of size 0";
        return {};
    }
    std::vector<Chunk> chunks;
    chunks.reserve(std::size_t(data.size()) / chunkSize + 1);
    int position = 0;
    int remaining = data.size();
    bool first = true;
    while (remaining > 0 || first) {
        const int n = int(std::min<unsigned int>(chunkSize, unsigned(remaining)));
        chunks.emplace_back(startOffset + position, data.mid(position, n));
        position += n;
        remaining -= n;
        first = false;
    }
    return chunks;
}

} // namespace ProtocolUtilities
