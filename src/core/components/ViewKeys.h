#pragma once

#include "components/EdgeInsets.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

/**
 * Values that travel through the item tree. `ScrollViewOffsetKey` goes up: items report a value
 * and an ancestor reads the sum of what its subtree reports. `SafeAreaInsets` goes down: an item
 * sets insets for its subtree and every item below reads the nearest setting.
 */
class ScrollViewOffsetKeyAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /** This item's own report. */
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged FINAL)
    /** The sum of the reports of this item and all items below it; 0 when none reports. */
    Q_PROPERTY(qreal reported READ reported NOTIFY reportedChanged FINAL)

public:
    explicit ScrollViewOffsetKeyAttached(QObject *attachee);
    ~ScrollViewOffsetKeyAttached() override;

    qreal value() const { return m_value.value_or(0); }
    void setValue(qreal value);
    qreal reported() const;

Q_SIGNALS:
    void valueChanged();
    void reportedChanged();

private:
    QPointer<QQuickItem> m_item;
    std::optional<qreal> m_value;
};

class ScrollViewOffsetKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ScrollViewOffsetKey is only used as an attached property")
    QML_ATTACHED(ScrollViewOffsetKeyAttached)

public:
    /** Combining reports: the later value is added to the earlier one; nothing reported is 0. */
    static qreal reduce(qreal earlier, qreal later) { return earlier + later; }
    static ScrollViewOffsetKeyAttached *qmlAttachedProperties(QObject *object);
};

class SafeAreaInsetsAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    /**
     * Reading gives the insets set on this item or on its nearest ancestor that set them (zero
     * insets when none did); writing sets them for this item and everything below it.
     */
    Q_PROPERTY(EdgeInsets value READ value WRITE setValue NOTIFY valueChanged FINAL)

public:
    explicit SafeAreaInsetsAttached(QObject *attachee);
    ~SafeAreaInsetsAttached() override;

    EdgeInsets value() const;
    void setValue(const EdgeInsets &insets);

Q_SIGNALS:
    void valueChanged();

private:
    QPointer<QQuickItem> m_item;
    std::optional<EdgeInsets> m_own;
};

class SafeAreaInsets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SafeAreaInsets is only used as an attached property")
    QML_ATTACHED(SafeAreaInsetsAttached)

public:
    static SafeAreaInsetsAttached *qmlAttachedProperties(QObject *object);
};
