/*
 * Builds the texts of the storm cards and serves a copy of the view model's storms as a flat list.
 * Signals of the view model lead to reload, which swaps the copy inside a model reset; data then
 * formats each role on demand from that copy, but reads the selection and the chosen source live
 * from the view model. User choices go the other way: open and chooseSource call the view model,
 * whose change signals come back through reload. A change of unit leaves the storms alone and
 * announces changed rows.
 */
#include "RadarCycloneListModel.h"

#include "RadarStormTexts.h"
#include "RadarViewModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace RadarCycloneTexts {

// No category at all reads as a low, while an unrecognized one gives an empty string, which
// classificationLine leaves out. The basin matters only for C1 to C5: C3 in "WP" gives the typhoon
// word, " · " and the category text, and a missing or unlisted basin gives the cyclone word.
QString classification(const RadarCyclonePoint &point, const std::optional<QString> &basin)
{
    if (!point.category)
        return qtTrId("cyclone_low");
    const QString &category = *point.category;
    if (category == u"TD")
        return qtTrId("cyclone_tropical_depression");
    if (category == u"TS")
        return qtTrId("cyclone_tropical_storm");
    static const QStringList categories{u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s, u"C5"_s};
    if (!categories.contains(category))
        return {};
    static const QStringList hurricaneBasins{u"AL"_s, u"EP"_s, u"CP"_s};
    QString word;
    if (basin && hurricaneBasins.contains(*basin))
        word = qtTrId("cyclone_hurricane");
    else if (basin && *basin == u"WP")
        word = qtTrId("cyclone_typhoon");
    else
        word = qtTrId("cyclone_cyclone");
    return word + u" · "_s + qtTrId("cyclone_category").arg(point.categoryBadge());
}

QString classificationLine(const RadarCyclone &storm)
{
    QStringList parts;
    const QString text = classification(storm.current, storm.basin);
    if (!text.isEmpty())
        parts.append(text);
    if (storm.basin)
        parts.append(*storm.basin);
    return parts.join(u" · "_s);
}

QString badgeText(const RadarCyclonePoint &point)
{
    if (!point.category)
        return RadarStormTexts::dash();
    if (point.category->startsWith(u'C'))
        return qtTrId("cyclone_category_badge").arg(point.categoryBadge());
    return *point.category;
}

QList<RadarCycloneForecast> orderedSources(const RadarCyclone &storm)
{
    QList<RadarCycloneForecast> ordered = storm.forecasts;
    // The comparison only separates official from other sources, and the stable sort keeps feed
    // order within both groups: a, official, b becomes official, a, b.
    std::stable_sort(ordered.begin(), ordered.end(), [](const RadarCycloneForecast &a, const RadarCycloneForecast &b) {
        return a.source == u"official" && b.source != u"official";
    });
    return ordered;
}

} // namespace RadarCycloneTexts

RadarCycloneListModel::RadarCycloneListModel(QObject *parent) : QAbstractListModel(parent) {}

void RadarCycloneListModel::setViewModel(RadarViewModel *model)
{
    if (m_viewModel == model)
        return;
    // Without this, the previous view model would go on triggering reload after the switch.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_viewModel = model;
    if (model) {
        // Selection and source changes also need a reload, since the selected role, the sources
        // and the lead point depend on them.
        for (auto signal : {&RadarViewModel::cyclonesChanged, &RadarViewModel::selectedCycloneIDChanged,
                            &RadarViewModel::selectedSourcesChanged, &RadarViewModel::showCyclonesChanged})
            m_connections.append(connect(model, signal, this, &RadarCycloneListModel::reload));
    }
    emit viewModelChanged();
    reload();
}

QString RadarCycloneListModel::countLabel() const
{
    const int n = count();
    return (n == 1 ? qtTrId("radar_active_cyclones_one") : qtTrId("radar_active_cyclones_other")).arg(n);
}

void RadarCycloneListModel::setSpeedUnit(const QString &unit)
{
    if (m_speedUnit == unit)
        return;
    m_speedUnit = unit;
    emit unitsChanged();
    // The rows stay the same and only their texts differ, so dataChanged suffices and views keep
    // their delegates. An empty list has no first or last index to name.
    if (!m_storms.isEmpty())
        emit dataChanged(index(0), index(int(m_storms.size()) - 1));
}

void RadarCycloneListModel::setPressureUnit(const QString &unit)
{
    if (m_pressureUnit == unit)
        return;
    m_pressureUnit = unit;
    emit unitsChanged();
    if (!m_storms.isEmpty())
        emit dataChanged(index(0), index(int(m_storms.size()) - 1));
}

void RadarCycloneListModel::reload()
{
    const int before = int(m_storms.size());
    beginResetModel();
    // With the cyclones layer switched off, or no view model, the list is empty and the count is
    // 0.
    m_storms = m_viewModel && m_viewModel->showCyclones() ? m_viewModel->cyclones() : QList<RadarCyclone>{};
    endResetModel();
    Q_UNUSED(before);
    // Emitted even when the count is unchanged, because countLabel, leadCategory and leadLatitude
    // use this signal too and the lead storm may be another one.
    emit countChanged();
}

// Falls back in order: the view model's current storm point, then the first storm's current point.
// With no storms it returns a default point, so leadCategory and leadLatitude can be read at any
// time.
RadarCyclonePoint RadarCycloneListModel::leadPoint() const
{
    if (m_storms.isEmpty())
        return {};
    if (m_viewModel) {
        if (const auto point = m_viewModel->currentStormPoint())
            return *point;
    }
    return m_storms.first().current;
}

int RadarCycloneListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent reports 0.
    return parent.isValid() ? 0 : int(m_storms.size());
}

QVariant RadarCycloneListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RadarCyclone &storm = m_storms.at(index.row());
    const RadarCyclonePoint &point = storm.current;
    // A storm without a recorded choice counts as "official"; this decides which entry of
    // SourcesRole is marked selected.
    const QString chosen = m_viewModel ? m_viewModel->selectedSources().value(storm.id, u"official"_s) : u"official"_s;
    switch (role) {
    case StormIdRole:
        return storm.id;
    case Qt::DisplayRole:
    case NameRole:
        return storm.name;
    case ClassificationRole:
        return RadarCycloneTexts::classificationLine(storm);
    case BadgeTextRole:
        return RadarCycloneTexts::badgeText(point);
    case BadgeColorRole:
        return point.categoryColor();
    case CategoryRole:
        return point.category.value_or(QString());
    case LatitudeRole:
        return point.lat;
    case WindRole:
        return RadarStormTexts::windText(point.windKmh, point.windKt, m_speedUnit);
    case PressureRole:
        return point.pressure ? RadarStormTexts::pressureText(*point.pressure, m_pressureUnit) : RadarStormTexts::dash();
    case MovementRole:
        return RadarStormTexts::movementText(point.moveSpeedKt, point.moveDirDeg, m_speedUnit);
    case SelectedRole:
        return m_viewModel && m_viewModel->selectedCycloneID() == storm.id;
    case SourcesRole: {
        QVariantList sources;
        for (const RadarCycloneForecast &forecast : RadarCycloneTexts::orderedSources(storm)) {
            sources.append(QVariantMap{{u"source"_s, forecast.source},
                                       {u"label"_s, forecast.label},
                                       {u"official"_s, forecast.source == u"official"},
                                       {u"selected"_s, forecast.source == chosen}});
        }
        return sources;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> RadarCycloneListModel::roleNames() const
{
    return {{StormIdRole, "stormId"},       {NameRole, "name"},         {ClassificationRole, "classification"},
            {BadgeTextRole, "badgeText"},   {BadgeColorRole, "badgeColor"}, {CategoryRole, "category"},
            {LatitudeRole, "latitude"},     {WindRole, "wind"},         {PressureRole, "pressure"},
            {MovementRole, "movement"},     {SelectedRole, "selected"}, {SourcesRole, "sources"}};
}

void RadarCycloneListModel::open(int row)
{
    if (!m_viewModel || row < 0 || row >= m_storms.size())
        return;
    // A copy, not a reference: openCyclone may emit a signal that runs reload and replaces
    // m_storms during the call.
    const RadarCyclone storm = m_storms.at(row);
    m_viewModel->openCyclone(storm);
}

void RadarCycloneListModel::chooseSource(int row, const QString &source)
{
    if (!m_viewModel || row < 0 || row >= m_storms.size())
        return;
    // The id is copied for the same reason, as it is used again after setSelectedSource may have
    // caused a reload. The row could by then point at a different storm, or at none.
    const QString id = m_storms.at(row).id;
    m_viewModel->setSelectedSource(id, source);
    m_viewModel->selectCyclone(id);
}
