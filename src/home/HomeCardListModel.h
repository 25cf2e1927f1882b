#pragma once

#include "model/HomeSectionId.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class BaseHomeModel;
#include "home/HomeViewModel.h"

/** The home screen's columns, as the cards, the toolbar and the sheets name them. */
namespace HomeScrollColumns {
Q_NAMESPACE
QML_NAMED_ELEMENT(HomeScrollColumn)
enum HomeScrollColumn { Primary = 0, Secondary = 1 };
Q_ENUM_NS(HomeScrollColumn)
} // namespace HomeScrollColumns

using HomeScrollColumn = HomeScrollColumns::HomeScrollColumn;

/**
 * The cards of the home view model as one column shows them: all of them (the single column), the
 * primary column's (header, alert, today, air quality, radar, error) or the others (hourly, daily,
 * provider and any further card). Rows keep their identity by section: a new list with the same
 * sections updates the rows in place, so a card keeps its view state across refreshes.
 *
 * Roles: `sectionId` (HomeSectionId as int), `card` (the card model: a value for value cards, the
 * object for object cards; the provider card as a map of `iconName` and `poweredText`).
 */
class HomeCardListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeViewModel *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(Filter filter READ filter WRITE setFilter NOTIFY filterChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Filter { AllCards, PrimaryColumn, SecondaryColumn };
    Q_ENUM(Filter)
    enum Roles { SectionIdRole = Qt::UserRole + 1, CardRole };

    explicit HomeCardListModel(QObject *parent = nullptr);

    /** The sections the primary column shows. */
    static const QSet<HomeSectionId> &primaryColumnSet();
    Q_INVOKABLE static bool isPrimary(int sectionId);

    HomeViewModel *source() const { return m_source; }
    void setSource(HomeViewModel *source);
    Filter filter() const { return m_filter; }
    void setFilter(Filter filter);
    int count() const { return int(m_rows.size()); }

    /** The row showing @p sectionId, or -1. */
    Q_INVOKABLE int rowOf(int sectionId) const;
    Q_INVOKABLE int sectionAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void filterChanged();
    void countChanged();

private:
    void sync();
    bool accepts(HomeSectionId id) const;

    QPointer<HomeViewModel> m_source;
    Filter m_filter = AllCards;
    std::vector<std::shared_ptr<BaseHomeModel>> m_rows;
};
