/*
 * Carries values along the item tree through attached objects: offsets are summed from
 * descendants, insets are looked up among ancestors. Nothing is cached, so a read walks the tree
 * as it stands at that moment. Setters, destructors of objects that hold a value and parent
 * changes of watched items all go through one shared notifier, whose queued signal makes bindings
 * read again.
 */
#include "components/ViewKeys.h"

#include <QQuickItem>
#include <QtQml/qqml.h>

namespace {

/**
 * Tells every attached value that the tree or a setting changed. Trees here are small (a few
 * screens' worth of items), so re-reading on each change is cheaper than tracking who is affected.
 */
class TreeNotifier : public QObject
{
    Q_OBJECT

public:
    static TreeNotifier &instance()
    {
        static TreeNotifier notifier;
        return notifier;
    }

    void notifyLater()
    {
        // Calls made while an emission is queued are absorbed: ten values set in one event handler
        // give one changed().
        if (m_pending)
            return;
        m_pending = true;
        // Queued so that receivers read the tree after the current change, such as a destructor,
        // has finished. The flag is cleared before the emit, so a change made by a receiver
        // schedules another round.
        QMetaObject::invokeMethod(
            this, [this] { m_pending = false; Q_EMIT changed(); }, Qt::QueuedConnection);
    }

Q_SIGNALS:
    void changed();

private:
    bool m_pending = false;
};

template<typename Attached>
void watchTree(Attached *attached, QQuickItem *item, void (Attached::*signal)())
{
    QObject::connect(&TreeNotifier::instance(), &TreeNotifier::changed, attached, signal);
    if (item)
        QObject::connect(item, &QQuickItem::parentChanged, attached, [] { TreeNotifier::instance().notifyLater(); });
}

qreal sumBelow(QQuickItem *item)
{
    qreal sum = 0;
    for (QQuickItem *child : item->childItems()) {
        // Passing false looks up an existing attached object without creating one on items that
        // have none.
        if (auto *attached = qobject_cast<ScrollViewOffsetKeyAttached *>(
                qmlAttachedPropertiesObject<ScrollViewOffsetKey>(child, false))) {
            sum = ScrollViewOffsetKey::reduce(sum, attached->value());
        }
        // Outside the condition, because a child without a report can still have reporting
        // descendants. A child reporting 3 above a grandchild reporting 4 gives 7.
        sum = ScrollViewOffsetKey::reduce(sum, sumBelow(child));
    }
    return sum;
}

} // namespace

// ---- ScrollViewOffsetKey ---------------------------------------------------------------------

ScrollViewOffsetKeyAttached::ScrollViewOffsetKeyAttached(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    watchTree(this, m_item.data(), &ScrollViewOffsetKeyAttached::reportedChanged);
}

ScrollViewOffsetKeyAttached::~ScrollViewOffsetKeyAttached()
{
    if (m_value)
        TreeNotifier::instance().notifyLater();
}

void ScrollViewOffsetKeyAttached::setValue(qreal value)
{
    // An unset value differs from 0, so a first write of 0 is stored and signalled although
    // value() already read 0.
    if (m_value == value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    Q_EMIT reportedChanged();
    TreeNotifier::instance().notifyLater();
}

qreal ScrollViewOffsetKeyAttached::reported() const
{
    const qreal own = m_value.value_or(0);
    return m_item ? ScrollViewOffsetKey::reduce(own, sumBelow(m_item)) : own;
}

ScrollViewOffsetKeyAttached *ScrollViewOffsetKey::qmlAttachedProperties(QObject *object)
{
    return new ScrollViewOffsetKeyAttached(object);
}

// ---- SafeAreaInsets --------------------------------------------------------------------------

SafeAreaInsetsAttached::SafeAreaInsetsAttached(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    watchTree(this, m_item.data(), &SafeAreaInsetsAttached::valueChanged);
}

SafeAreaInsetsAttached::~SafeAreaInsetsAttached()
{
    if (m_own)
        TreeNotifier::instance().notifyLater();
}

EdgeInsets SafeAreaInsetsAttached::value() const
{
    if (m_own)
        return *m_own;
    for (QQuickItem *ancestor = m_item ? m_item->parentItem() : nullptr; ancestor; ancestor = ancestor->parentItem()) {
        if (auto *attached = qobject_cast<SafeAreaInsetsAttached *>(
                qmlAttachedPropertiesObject<SafeAreaInsets>(ancestor, false))) {
            // An object attached merely for reading has no insets of its own, so the search goes
            // on past it.
            if (attached->m_own)
                return *attached->m_own;
        }
    }
    return {};
}

void SafeAreaInsetsAttached::setValue(const EdgeInsets &insets)
{
    // Zero insets written to an unset item are stored too, and from then on hide those of its
    // ancestors.
    if (m_own == insets)
        return;
    m_own = insets;
    Q_EMIT valueChanged();
    TreeNotifier::instance().notifyLater();
}

SafeAreaInsetsAttached *SafeAreaInsets::qmlAttachedProperties(QObject *object)
{
    return new SafeAreaInsetsAttached(object);
}

#include "ViewKeys.moc"
