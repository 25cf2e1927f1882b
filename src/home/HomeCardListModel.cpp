/*
 * Presents a HomeViewModel's cards as the rows of a list model, limited to the sections the
 * current filter lets through. Both setters and the source's modelsChanged signal lead to sync(),
 * the one place that changes the rows. It compares section ids and turns the old list into the new
 * one by single removals, moves, insertions and updates, so attached views hear of each step.
 * Lookups and data() read straight from those rows, which share ownership of the cards.
 */
#include "home/HomeCardListModel.h"

#include "AQIModel.h"
#include "DailySectionModel.h"
#include "HourlySectionModel.h"
#include "SevereAlertsModel.h"
#include "TodaySectionModel.h"
#include "data/WeatherProviderModel.h"
#include "home/HomeViewModel.h"

#include <QVariantMap>

HomeCardListModel::HomeCardListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

const QSet<HomeSectionId> &HomeCardListModel::primaryColumnSet()
{
    static const QSet<HomeSectionId> set = {HomeSectionId::weatherAnimation, HomeSectionId::severAlerts,
                                            HomeSectionId::todaySection,     HomeSectionId::airQuality,
                                            HomeSectionId::radarSection,     HomeSectionId::error};
    return set;
}

bool HomeCardListModel::isPrimary(int sectionId)
{
    return primaryColumnSet().contains(HomeSectionId(sectionId));
}

void HomeCardListModel::setSource(HomeViewModel *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &HomeViewModel::modelsChanged, this, &HomeCardListModel::sync);
    emit sourceChanged();
    sync();
}

void HomeCardListModel::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    emit filterChanged();
    sync();
}

// The secondary column is the complement of the primary set, so the two columns neither share a
// section nor lose one. A section id added later lands in the secondary column until it is put in
// primaryColumnSet().
bool HomeCardListModel::accepts(HomeSectionId id) const
{
    switch (m_filter) {
    case PrimaryColumn:
        return primaryColumnSet().contains(id);
    case SecondaryColumn:
        return !primaryColumnSet().contains(id);
    case AllCards:
        break;
    }
    return true;
}

// Example: rows [todaySection, airQuality, error] and wanted [airQuality, todaySection,
// radarSection] first lose error; airQuality then moves from row 1 to 0, todaySection is updated
// in place at row 1, and radarSection is inserted at row 2.
void HomeCardListModel::sync()
{
    std::vector<std::shared_ptr<BaseHomeModel>> wanted;
    if (m_source) {
        for (const auto &card : m_source->models()) {
            if (card && accepts(card->id()))
                wanted.push_back(card);
        }
    }
    const int before = count();
    const auto position = [](const auto &rows, HomeSectionId id, size_t from) -> int {
        for (size_t i = from; i < rows.size(); ++i) {
            if (rows[i]->id() == id)
                return int(i);
        }
        return -1;
    };

    // Drop the sections that are gone, from the back.
    for (int row = count() - 1; row >= 0; --row) {
        // Going backwards, a removal shifts only rows already visited, so the row numbers still to
        // come stay right.
        if (position(wanted, m_rows[row]->id(), 0) < 0) {
            beginRemoveRows({}, row, row);
            m_rows.erase(m_rows.begin() + row);
            endRemoveRows();
        }
    }
    // Walk the new order: keep, move up, or insert each section.
    for (size_t i = 0; i < wanted.size(); ++i) {
        const HomeSectionId id = wanted[i]->id();
        // Rows before i already match the new order, so the search can start at i.
        const int found = position(m_rows, id, i);
        if (found == int(i)) {
            m_rows[i] = wanted[i];
            emit dataChanged(index(int(i)), index(int(i)), {CardRole});
        } else if (found > int(i)) {
            // beginMoveRows() refuses to move a row onto itself; that cannot happen here, because
            // found is greater than i.
            beginMoveRows({}, found, found, {}, int(i));
            auto card = m_rows[found];
            m_rows.erase(m_rows.begin() + found);
            m_rows.insert(m_rows.begin() + i, wanted[i]);
            endMoveRows();
            emit dataChanged(index(int(i)), index(int(i)), {CardRole});
        } else {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(m_rows.begin() + i, wanted[i]);
            endInsertRows();
        }
    }
    if (count() != before)
        emit countChanged();
}

int HomeCardListModel::rowOf(int sectionId) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (int(m_rows[i]->id()) == sectionId)
            return int(i);
    }
    return -1;
}

int HomeCardListModel::sectionAt(int row) const
{
    return row >= 0 && row < count() ? int(m_rows[row]->id()) : -1;
}

int HomeCardListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant HomeCardListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BaseHomeModel *card = m_rows[index.row()].get();
    if (role == SectionIdRole)
        return int(card->id());
    if (role != CardRole)
        return {};
    // An object card is handed out as a pointer and stays owned by m_rows, while the value cards
    // below are copied into the variant. A new kind of value card needs its own branch, or it ends
    // at the empty variant.
    if (auto *object = dynamic_cast<const QObject *>(card))
        return QVariant::fromValue(const_cast<QObject *>(object));
    if (auto *today = dynamic_cast<const TodaySectionModel *>(card))
        return QVariant::fromValue(*today);
    if (auto *daily = dynamic_cast<const DailySectionModel *>(card))
        return QVariant::fromValue(*daily);
    if (auto *aqi = dynamic_cast<const AQIModel *>(card))
        return QVariant::fromValue(*aqi);
    if (auto *alert = dynamic_cast<const SevereAlertsModel *>(card))
        return QVariant::fromValue(*alert);
    if (auto *provider = dynamic_cast<const CurrentWeatherProviderModel *>(card))
        return QVariantMap{{QStringLiteral("iconName"), provider->iconName()},
                           {QStringLiteral("poweredText"), provider->poweredText()}};
    return {};
}

QHash<int, QByteArray> HomeCardListModel::roleNames() const
{
    return {{SectionIdRole, "sectionId"}, {CardRole, "card"}};
}
