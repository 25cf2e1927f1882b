#pragma once

#include <QList>

/**
 * @p list cut into consecutive pieces of @p size, in order; the last piece holds what is left and
 * may be shorter. An empty list gives no pieces. A size below 1 cannot cut anything and also gives
 * no pieces.
 */
template<typename T>
QList<QList<T>> chunked(const QList<T> &list, qsizetype size)
{
    QList<QList<T>> pieces;
    if (size < 1)
        return pieces;
    pieces.reserve((list.size() + size - 1) / size);
    for (qsizetype start = 0; start < list.size(); start += size)
        pieces.append(list.mid(start, size));
    return pieces;
}
