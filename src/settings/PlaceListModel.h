#pragma once

#include "model/Location.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

/**
 * A list of places as the city manager shows them. Roles: "location" (the `Location`), "placeId",
 * "title", "subtitle" (empty when absent), "latitude", "longitude".
 */
class PlaceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of places come from the city manager")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { LocationRole = Qt::UserRole + 1, PlaceIdRole, TitleRole, SubtitleRole, LatitudeRole, LongitudeRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    const QList<Location> &places() const { return m_places; }
    int count() const { return int(m_places.size()); }
    /** Replaces the whole list (one reset) unless it is unchanged. */
    void setPlaces(const QList<Location> &places);
    void removeAt(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Location> m_places;
};
