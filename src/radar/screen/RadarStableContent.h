#pragma once

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * A wrapper that hands its content a snapshot of a key list and lets the snapshot move only when
 * the key's values change. The content binds to `values` instead of the live sources, so a source
 * that notifies without changing (or a change of something outside the key, such as the frame
 * index during playback) re-evaluates nothing inside. `buildCount` counts the snapshots passed on.
 */
class RadarStableContent : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList key READ key WRITE setKey NOTIFY valuesChanged FINAL)
    Q_PROPERTY(QVariantList values READ values NOTIFY valuesChanged FINAL)
    Q_PROPERTY(int buildCount READ buildCount NOTIFY valuesChanged FINAL)

public:
    explicit RadarStableContent(QQuickItem *parent = nullptr);

    QVariantList key() const { return m_values; }
    void setKey(const QVariantList &key);
    QVariantList values() const { return m_values; }
    int buildCount() const { return m_buildCount; }

    /** Whether two keys hold equal values in the same order. */
    static bool sameKey(const QVariantList &a, const QVariantList &b);

signals:
    void valuesChanged();

private:
    QVariantList m_values;
    int m_buildCount = 0;
    bool m_hasKey = false;
};
