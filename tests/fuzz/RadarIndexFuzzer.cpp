// Any bytes through the radar frame index decoder. The fast scanner may decline a document, but
// whatever it accepts must be exactly what the full JSON reader makes of the same bytes.
#include "RadarPath.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto plain = NowcastingUrlsContainer::decodePlain(bytes);
    const auto full = NowcastingUrlsContainer::decodeDocument(bytes);
    if (plain && (!full || !(full.value().radar == plain->radar)))
        std::abort();
    const auto decoded = NowcastingUrlsContainer::decode(bytes);
    if (bool(decoded) != bool(full) || (decoded && !(decoded.value().radar == full.value().radar)))
        std::abort();
    return 0;
}
