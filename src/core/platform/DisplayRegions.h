#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

/**
 * Parts of the display that layouts keep clear of: `divisions` (folds and hinges that split the
 * screen into two panes) and `occlusions` (camera cut-outs), each a rectangle in window
 * coordinates. A desktop reports none; tests and demos set them, so that the display-aware layout
 * rules run. One instance per process, reached from QML as the singleton `DisplayRegions`.
 */
class DisplayRegions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<QRectF> divisions READ divisions WRITE setDivisions NOTIFY divisionsChanged FINAL)
    Q_PROPERTY(QList<QRectF> occlusions READ occlusions WRITE setOcclusions NOTIFY occlusionsChanged FINAL)
    Q_PROPERTY(int divisionCount READ divisionCount NOTIFY divisionsChanged FINAL)
    Q_PROPERTY(int occlusionCount READ occlusionCount NOTIFY occlusionsChanged FINAL)
    /** The first division, or an empty rectangle. */
    Q_PROPERTY(QRectF firstDivision READ firstDivision NOTIFY divisionsChanged FINAL)

public:
    static DisplayRegions *instance();
    /** QML's instance: the process's one. */
    static DisplayRegions *create(QQmlEngine *, QJSEngine *);

    QList<QRectF> divisions() const { return m_divisions; }
    void setDivisions(const QList<QRectF> &regions);
    QList<QRectF> occlusions() const { return m_occlusions; }
    int divisionCount() const { return int(m_divisions.size()); }
    int occlusionCount() const { return int(m_occlusions.size()); }
    QRectF firstDivision() const { return m_divisions.isEmpty() ? QRectF() : m_divisions.first(); }
    void setOcclusions(const QList<QRectF> &regions);

    /** Whether any occlusion's horizontal midpoint lies beyond three quarters of @p width. */
    Q_INVOKABLE bool hasTrailingOcclusion(qreal width) const;
    /** Forgets every region (tests call this between cases). */
    Q_INVOKABLE void clear();

signals:
    void divisionsChanged();
    void occlusionsChanged();

private:
    explicit DisplayRegions(QObject *parent = nullptr) : QObject(parent) {}

    QList<QRectF> m_divisions;
    QList<QRectF> m_occlusions;
};
