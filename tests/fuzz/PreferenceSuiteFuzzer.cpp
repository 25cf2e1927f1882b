// Any bytes as the shared preference suite's file: the reader gives values or "unreadable", and
// every value it gives is one of the kinds the store keeps.
#include "preferences/UserDefaults.h"

#include <QByteArray>
#include <QMetaType>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QVariantMap> values = UserDefaults::parseSuite(bytes);
    if (!values)
        return 0;
    for (auto it = values->cbegin(); it != values->cend(); ++it) {
        switch (it.value().metaType().id()) {
        case QMetaType::QString:
        case QMetaType::Bool:
        case QMetaType::LongLong:
        case QMetaType::Double:
            break;
        default:
            std::abort();
        }
    }
    return 0;
}
