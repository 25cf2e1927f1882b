/*
 * Chooses the radar card's base-map appearance at construction and then keeps it in step with the
 * stored key. A change notice leads to userDefaultsChanged, which rereads the key and hands the
 * result to setMapAppearance, where the signal is emitted.
 */
#include "RadarModel.h"

#include "MapTypeSelectionUitlity.h"
#include "preferences/UserDefaults.h"
#include "preferences/UserDefaultsNotifier.h"

using namespace Qt::StringLiterals;

namespace {
const QString kMapAppearanceKey = u"radar_mapAppearance"_s;
}

RadarModel::RadarModel(const Location &location, QObject *parent)
    : RadarModel(location, UserDefaults::standard(), parent)
{
}

RadarModel::RadarModel(const Location &location, UserDefaults &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_location(location)
    , m_coordinateRegion(CoordinateRegion::around(location.latitude, location.longitude, regionSpan, regionSpan))
{
    // The fallback stays in memory and is not written to the store.
    if (const std::optional<QString> stored = m_store.string(kMapAppearanceKey))
        m_mapAppearance = *stored;
    else if (MapTypeSelectionUitlity::prefersSatellite(MapTypeSelectionUitlity::selectedMapType(m_store)))
        m_mapAppearance = u"satellite"_s;
    else
        m_mapAppearance = u"auto"_s;

    // Any store's change, as the platform notice has it; queued here when written elsewhere.
    connect(UserDefaultsNotifier::instance(), &UserDefaultsNotifier::didChange, this,
            &RadarModel::userDefaultsChanged);
}

// Changes the model's copy alone; the next notice replaces it with the stored value. An equal
// value emits nothing, so notices about other keys cause no needless updates.
void RadarModel::setMapAppearance(const QString &appearance)
{
    if (appearance == m_mapAppearance)
        return;
    m_mapAppearance = appearance;
    Q_EMIT mapAppearanceChanged();
}

void RadarModel::userDefaultsChanged()
{
    // The stored value, or "auto": the earlier map type only decides the first appearance.
    setMapAppearance(m_store.string(kMapAppearanceKey).value_or(u"auto"_s));
}
