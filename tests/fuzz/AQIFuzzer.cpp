// Any bytes through the strict air-quality decoder.
#include "AQI.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<AQI> aqi = AQI::fromJson(bytes);
    (void)aqi;
    return 0;
}
