#pragma once

#include "TileOverlay.h"

#include <QColor>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThread>

/**
 * A tile overlay for tests: records every path asked and the thread that asked, and answers with
 * a tile of one colour per path, an error, an empty or non-image body, twice, or not until told;
 * after a delay and on a chosen thread. Records the tiles the map withdraws, and may answer a held
 * one of them with `TileError::Code::Cancelled`, as an overlay that stops its loads does.
 */
class FakeTileOverlay : public TileOverlay
{
public:
    enum class Answer { Colour, Error, Empty, NotImage, Twice, Hold };

    struct Call
    {
        TilePath path;
        QThread *thread = nullptr;
    };

    explicit FakeTileOverlay(QColor colour = QColor(220, 40, 40)) : m_colour(colour) {}

    void loadTile(const TilePath &path, TileResult result) override;
    void cancelTile(const TilePath &path) override;
    int minimumZ() const override { return m_minimumZ; }
    int maximumZ() const override { return m_maximumZ; }

    void setAnswer(Answer answer);
    /** Tiles answered from now on are drawn in `colour`. */
    void setColour(const QColor &colour);
    void setDelayMs(int ms);
    /** Answers are given on this object's thread (none: on the asking thread). */
    void setAnswerContext(QObject *context);
    void setZoomRange(int minimumZ, int maximumZ);
    /** A withdrawn tile that is held is answered Cancelled at once (off: withdrawals are only recorded). */
    void setCancelsHeld(bool on);

    QList<Call> calls() const;
    int callCount() const;
    void clearCalls();
    /** Tiles withdrawn by the map, in order, with the thread that withdrew them. */
    QList<Call> cancels() const;

    /** Answers every held request (Answer::Hold) with `answer`, on the answer thread. */
    void releaseHeld(Answer answer = Answer::Colour);
    int heldCount() const;

    /** The colour a path's tile is drawn in: the overlay's colour, shaded by the path. */
    QColor colourFor(const TilePath &path) const;
    /** PNG bytes of a tile of one colour. */
    static QByteArray pngOf(const QColor &colour);

private:
    void answer(const TilePath &path, const TileResult &result, Answer how);

    mutable QMutex m_mutex;
    QColor m_colour;
    Answer m_answer = Answer::Colour;
    int m_delayMs = 0;
    QPointer<QObject> m_context;
    int m_minimumZ = 0;
    int m_maximumZ = 21;
    bool m_cancelsHeld = false;
    QList<Call> m_calls;
    QList<Call> m_cancels;
    QList<std::pair<TilePath, TileResult>> m_held;
};
