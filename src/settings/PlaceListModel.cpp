/*
 * Serves a flat list of places to views, each place whole and field by field through named roles.
 * Changes are wrapped in reset or row-removal calls so that attached views stay in step, and
 * countChanged follows once the list is updated.
 */
#include "PlaceListModel.h"

void PlaceListModel::setPlaces(const QList<Location> &places)
{
    if (places == m_places)
        return;
    const int before = count();
    beginResetModel();
    m_places = places;
    endResetModel();
    // Three places put in a new order reset the rows but send no count signal.
    if (before != count())
        emit countChanged();
}

void PlaceListModel::removeAt(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_places.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

int PlaceListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so only the root reports a count.
    return parent.isValid() ? 0 : count();
}

QVariant PlaceListModel::data(const QModelIndex &index, int role) const
{
    // Stops invalid, nested and out-of-range indexes before at(), which requires an existing
    // position.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Location &place = m_places.at(index.row());
    switch (role) {
    case LocationRole:
        return QVariant::fromValue(place);
    case PlaceIdRole:
        return place.id;
    case TitleRole:
        return place.titleText();
    case SubtitleRole:
        return place.subtitleText();
    case LatitudeRole:
        return place.latitude;
    case LongitudeRole:
        return place.longitude;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaceListModel::roleNames() const
{
    return {{LocationRole, "location"}, {PlaceIdRole, "placeId"},     {TitleRole, "title"},
            {SubtitleRole, "subtitle"}, {LatitudeRole, "latitude"}, {LongitudeRole, "longitude"}};
}
