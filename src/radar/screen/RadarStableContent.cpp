/*
 * Stores a key list and announces it only when it differs by value from the one held. setKey()
 * leaves that decision to sameKey(), and a list judged equal is neither stored nor counted.
 */
#include "RadarStableContent.h"

RadarStableContent::RadarStableContent(QQuickItem *parent)
    : QQuickItem(parent)
{
}

bool RadarStableContent::sameKey(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Numbers compare by value whatever their type (a QML binding may hand an int as a double).
        const QVariant &x = a.at(i);
        const QVariant &y = b.at(i);
        if (x.typeId() != y.typeId()) {
            bool xNumber = false;
            bool yNumber = false;
            const double xv = x.toDouble(&xNumber);
            const double yv = y.toDouble(&yNumber);
            const auto numeric = [](const QVariant &v) {
                switch (v.typeId()) {
                case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
                case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
                    return true;
                default:
                    return false;
                }
            };
            if (numeric(x) && numeric(y) && xNumber && yNumber) {
                if (xv != yv)
                    return false;
                continue;
            }
            return false;
        }
        if (x != y)
            return false;
    }
    return true;
}

void RadarStableContent::setKey(const QVariantList &key)
{
    // Without m_hasKey a first key that is empty would equal the initial list and never be
    // counted.
    if (m_hasKey && sameKey(m_values, key))
        return;
    m_hasKey = true;
    m_values = key;
    ++m_buildCount;
    emit valuesChanged();
}
