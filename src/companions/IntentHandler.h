#pragma once

#include "companions/Intent.h"
#include "companions/SelectLocationIntentHandling.h"
#include "model/Location.h"

#include <QCoroTask>

#include <memory>
#include <vector>

class LocationAuthorization;
class LocationManager;

/**
 * Answers `SelectLocationIntent` from the saved places and the place search. The app and the
 * extension program each make their own handler, with its own connection to the saved-places
 * store. Lives on the main thread; every completion runs there, exactly once, also when the
 * handler is destroyed while a search is under way (then with an empty list).
 *
 * Nothing is ever reported as an error: a failed search or an unopened store offers no places.
 */
class IntentHandler : public Extension, public SelectLocationIntentHandling
{
    Q_OBJECT

public:
    /**
     * Over a new position source (never started by the handler), the app's stored authorisation
     * (read-only, never prompting), a new saved-places connection and a new geocoder.
     */
    Q_INVOKABLE explicit IntentHandler(QObject *parent = nullptr);
    /** Over the given location manager (tests). */
    explicit IntentHandler(std::unique_ptr<LocationManager> locationManager, QObject *parent = nullptr);
    ~IntentHandler() override;

    LocationManager *locationManager() const { return m_locationManager.get(); }

    /** This handler, for any intent. */
    QObject *handlerForIntent(Intent *intent) override;

    /** Success with the intent's place when it has one, else a request for a value. */
    void resolveLocationForSelectLocation(SelectLocationIntent *intent, ResolutionCompletion completion) override;

    /**
     * No search term: every saved place in table order, the device-position row at 0, 0 under
     * its title. A search term (an empty one too): the places the geocoder finds, in its order.
     */
    void provideLocationOptionsCollectionForSelectLocation(SelectLocationIntent *intent,
                                                           std::optional<QString> searchTerm,
                                                           CollectionCompletion completion) override;

    /** The placemark offered for a place: its position (0, 0 for the device row) and title. */
    static Placemark placemark(const Location &place);

private:
    struct PendingSearch
    {
        CollectionCompletion completion;
        bool done = false;
    };

    QCoro::Task<> search(QString term, std::shared_ptr<PendingSearch> pending);
    static void finish(PendingSearch &pending, const PlacemarkCollection &collection);
    void forget(const std::shared_ptr<PendingSearch> &pending);

    std::unique_ptr<LocationAuthorization> m_authorization; // before the manager that reads it
    std::unique_ptr<LocationManager> m_locationManager;
    std::vector<std::shared_ptr<PendingSearch>> m_searches;
};
