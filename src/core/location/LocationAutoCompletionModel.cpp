/*
 * Passes typed text to a completer and presents its answers as list rows. A query write goes to
 * the completer, whose resultsUpdated signal makes the model copy the results inside a model
 * reset. Views read that copy, so the rows change only during a reset.
 */
#include "location/LocationAutoCompletionModel.h"

#include "platform/GeonamesCompleter.h"

LocationAutoCompletionModel::LocationAutoCompletionModel(QObject *parent)
    : LocationAutoCompletionModel(new GeonamesCompleter, parent)
{
}

LocationAutoCompletionModel::LocationAutoCompletionModel(PlaceCompleter *completer, QObject *parent)
    : QAbstractListModel(parent)
    , m_completer(completer)
{
    m_completer->setParent(this);
    // Connected before the first fragment is set, so an answer signalled during that call is
    // received.
    connect(m_completer, &PlaceCompleter::resultsUpdated, this, &LocationAutoCompletionModel::completerDidUpdateResults);
    // The completer starts from the current (empty) text, like every later change.
    m_completer->setQueryFragment(m_searchQuery);
}

void LocationAutoCompletionModel::setSearchQuery(const QString &query)
{
    // Compared before the assignment, after which the two would be equal.
    const bool changed = m_searchQuery != query;
    m_searchQuery = query;
    m_completer->setQueryFragment(query);
    if (changed)
        Q_EMIT searchQueryChanged();
}

SearchCompletion LocationAutoCompletionModel::completionAt(int row) const
{
    if (row < 0 || row >= m_results.size())
        return {};
    return m_results.at(row);
}

int LocationAutoCompletionModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant LocationAutoCompletionModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows outside the current results, which at() below requires.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SearchCompletion &completion = m_results.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return completion.title;
    case SubtitleRole:
        return completion.subtitle;
    case CompletionRole:
        return QVariant::fromValue(completion);
    default:
        return {};
    }
}

QHash<int, QByteArray> LocationAutoCompletionModel::roleNames() const
{
    return {
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {CompletionRole, "completion"},
    };
}

void LocationAutoCompletionModel::completerDidUpdateResults()
{
    // Read before the results are replaced: three results followed by three others reset the rows
    // without countChanged.
    const int before = count();
    beginResetModel();
    m_results = m_completer->results();
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}
