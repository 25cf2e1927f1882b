#pragma once

#include "platform/PlaceCompleter.h"
#include "platform/SearchCompletion.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

/**
 * Place-name suggestions for the text the user types. Every write of `searchQuery` goes to the
 * completer at once (no debouncing, repeated texts included); each answer of the completer
 * replaces the whole list. Each search screen makes its own model.
 *
 * Roles: "title", "subtitle" (texts) and "completion" (the `SearchCompletion` to hand to
 * `LocationProvider.chooseSearchCompletion`).
 */
class LocationAutoCompletionModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        SubtitleRole,
        CompletionRole,
    };
    Q_ENUM(Role)

    /** Over the offline city completer. */
    explicit LocationAutoCompletionModel(QObject *parent = nullptr);
    /** Over the given completer, which the model takes over (it becomes its child). */
    explicit LocationAutoCompletionModel(PlaceCompleter *completer, QObject *parent = nullptr);

    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);

    QList<SearchCompletion> results() const { return m_results; }
    int count() const { return int(m_results.size()); }
    Q_INVOKABLE SearchCompletion completionAt(int row) const;

    PlaceCompleter *completer() const { return m_completer; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void searchQueryChanged();
    void countChanged();

private:
    void completerDidUpdateResults();

    PlaceCompleter *m_completer;
    QString m_searchQuery;
    QList<SearchCompletion> m_results;
};
