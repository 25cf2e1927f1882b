// Any bytes through the forecast decoder: the service's answer and the cached text take this road.
// A decoded forecast must encode, and its encoding must decode again.
#include "Forecast.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Expected<Forecast> forecast = Forecast::fromJson(bytes);
    if (forecast) {
        const Expected<Forecast> again = Forecast::fromJson(forecast->toJson());
        if (!again)
            std::abort(); // what we wrote, we must read back
    }
    return 0;
}
