#pragma once

#include "PlaceListModel.h"
#include "location/LocationProvider.h"
#include "model/Location.h"
#include "platform/SearchCompletion.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <future>
#include <optional>

/**
 * What the city manager shows and does: the device-position row, the saved places (newest first),
 * the saved places that match the search text, and the choices, which all go to the location
 * provider. A choice that makes a place current asks the screen to close (`closeRequested`).
 *
 * The device-position row is the store's row with identifier 0, whatever its position in the
 * table; every other stored row is a saved place. Deleting never touches identifiers of 0 or
 * below. Main thread only.
 */
class CityManagerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LocationProvider *locationProvider READ locationProvider WRITE setLocationProvider NOTIFY
                   locationProviderChanged FINAL)
    Q_PROPERTY(Location gpsLocation READ gpsLocationValue NOTIFY gpsLocationChanged FINAL)
    Q_PROPERTY(bool hasGpsLocation READ hasGpsLocation NOTIFY gpsLocationChanged FINAL)
    Q_PROPERTY(PlaceListModel *savedLocations READ savedLocations CONSTANT FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    /** The untrimmed text decides: any character, blanks included, switches to search. */
    Q_PROPERTY(bool searchMode READ searchMode NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(PlaceListModel *matches READ matches CONSTANT FINAL)

public:
    explicit CityManagerModel(QObject *parent = nullptr);
    /** A suggestion still being resolved is dropped: nothing is stored once the screen is gone. */
    ~CityManagerModel() override;

    LocationProvider *locationProvider() const { return m_locationProvider; }
    void setLocationProvider(LocationProvider *provider);

    std::optional<Location> gpsLocation() const { return m_gpsLocation; }
    Location gpsLocationValue() const { return m_gpsLocation.value_or(Location{}); }
    bool hasGpsLocation() const { return m_gpsLocation.has_value(); }
    PlaceListModel *savedLocations() const { return m_savedLocations; }
    PlaceListModel *matches() const { return m_matches; }

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool searchMode() const { return !m_searchText.isEmpty(); }

    /** Fills the device-position row and the saved places from the store (none without one). */
    Q_INVOKABLE void loadSavedPlaces();
    /** The provider's current place changed: a device position (id 0) replaces the row. */
    void devicePositionChanged();
    /**
     * The saved places, in list order, whose title or subtitle contains @p text trimmed, under the
     * case mapping of the user's locale. Empty for a blank text.
     */
    QList<Location> matchingSavedPlaces(const QString &text) const;

    /** The device-position row: current (and close) when it has a position, else a position request. */
    Q_INVOKABLE void selectDevicePosition();
    Q_INVOKABLE void selectPlace(const Location &place);
    /** Resolves, stores and makes current a suggestion; closes once it resolved, unless a later choice came. */
    Q_INVOKABLE void selectCompletion(const SearchCompletion &completion);
    /** Removes the saved places at these rows of the list as shown (out-of-range rows are ignored). */
    Q_INVOKABLE void deletePlaces(const QList<int> &positions);

Q_SIGNALS:
    void locationProviderChanged();
    void gpsLocationChanged();
    void searchTextChanged();
    /** A choice was made: the screen closes. */
    void closeRequested();
    /** A suggestion chosen here was resolved (and made current) or not; not sent for a stale one. */
    void completionEnded(bool resolved);

private:
    void makeCurrent(const Location &place);
    void setGpsLocation(const std::optional<Location> &location);
    void updateMatches();
    void foldSavedTexts() const;
    void warmStore();
    void finishStoreWarming();

    QPointer<LocationProvider> m_locationProvider;
    std::optional<Location> m_gpsLocation;
    PlaceListModel *m_savedLocations;
    PlaceListModel *m_matches;
    QString m_searchText;
    /**
     * Case-folded title and subtitle of each saved place, in list order (empty when absent); made
     * by the first search after the list changed, so that opening the screen folds nothing.
     */
    mutable QList<std::pair<std::optional<QString>, std::optional<QString>>> m_foldedTexts;
    mutable bool m_textsFolded = false;
    quint64 m_choiceGeneration = 0;
    bool m_completionPending = false;
    /**
     * The store's read of the saved places, started on a pool thread when the provider is set,
     * while the screen is still being made: `loadSavedPlaces` then meets the store's kept rows
     * (which the store gives only while nothing was committed since).
     */
    std::future<void> m_storeWarmed;
};
