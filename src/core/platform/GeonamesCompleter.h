#pragma once

#include "platform/PlaceCompleter.h"

#include <memory>

/**
 * City-name completion over the offline city database. Each fragment is queried on the geonames
 * worker thread; the matching cities, best first, become completions titled with the city's name
 * and subtitled "region, country" (or whichever of the two is known).
 *
 * Only the latest fragment is answered: a fragment superseded while it still waits for the
 * worker is not searched at all, and an answer for a superseded fragment is dropped (it could only
 * be replaced at once). An empty or blank fragment answers an empty list. Lives on the main thread.
 */
class GeonamesCompleter : public PlaceCompleter
{
    Q_OBJECT

public:
    explicit GeonamesCompleter(QObject *parent = nullptr);
    ~GeonamesCompleter() override;

    void setQueryFragment(const QString &fragment) override;
    QString queryFragment() const override { return m_fragment; }
    QList<SearchCompletion> results() const override { return m_results; }

    static SearchCompletion completion(int cityIndex, const QString &name, const QString &state,
                                       const QString &country);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QString m_fragment;
    QList<SearchCompletion> m_results;
};
