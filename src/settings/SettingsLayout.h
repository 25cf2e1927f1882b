#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

/** The pages the two-column settings screen can show in its detail column, in list order. */
namespace SettingsSection {
Q_NAMESPACE
QML_ELEMENT

enum class Section { general, units, provider, themes, icons, about, General = general, Units = units,
                     Provider = provider, Themes = themes, Icons = icons, About = about };
Q_ENUM_NS(Section)

} // namespace SettingsSection

/** Which columns the two-column settings screen shows. */
namespace ColumnVisibility {
Q_NAMESPACE
QML_ELEMENT

enum class Visibility { all, detailOnly, All = all, DetailOnly = detailOnly };
Q_ENUM_NS(Visibility)

} // namespace ColumnVisibility

/**
 * The layout rules of the settings screen as plain functions, and the reduce-motion flag the
 * screens read (there is no system setting for it here; it is off unless set, or unless
 * $CIRRANEL_REDUCE_MOTION is "1" at start). QML reaches them as the singleton `SettingsLayout`.
 */
class SettingsLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged FINAL)

public:
    static constexpr qreal sidebarMinimumWidth = 240;
    static constexpr qreal sidebarMaximumWidth = 400;
    static constexpr qreal sidebarPlainCap = 320;
    static constexpr qreal enterOffset = 16;
    static constexpr qreal exitOffset = -8;

    static SettingsLayout *instance();
    static SettingsLayout *create(class QQmlEngine *, class QJSEngine *);

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    /**
     * The ideal sidebar width of an area of @p width × @p height points. When the area is wider
     * than tall and the display reports a division (fold, hinge), the sidebar reaches to the first
     * division's leading edge (mirrored for right-to-left), at least 240; otherwise 0.4 × the width,
     * at least 240 and at most 320. A division edge that is not a finite number counts as none.
     */
    static qreal sidebarIdealWidth(qreal width, qreal height, const QList<QRectF> &divisions, bool rightToLeft);
    /** The width the sidebar column takes: the ideal one, kept within 240 … 400. */
    Q_INVOKABLE static qreal sidebarWidth(qreal width, qreal height, const QList<QRectF> &divisions,
                                          bool rightToLeft = false);
    /** Milliseconds of the column and selection animation: 120 with reduce motion, else 240. */
    Q_INVOKABLE static int selectionAnimationMs(bool reduceMotion);
    /** Whether the detail page changes by a plain fade (reduce motion, or the provider page). */
    Q_INVOKABLE static bool fadeOnlyTransition(bool reduceMotion, SettingsSection::Section newSection);

    /** What a selection from the sidebar does. */
    struct SelectionChange
    {
        bool accepted = false; ///< false: nothing changes (the selection never becomes absent)
        SettingsSection::Section selection = SettingsSection::Section::general;
        bool hideSidebar = false; ///< portrait: the detail column covers the sidebar
    };
    static SelectionChange selectionRule(std::optional<SettingsSection::Section> value, bool isPortraitLayout);
    /** Whether @p value (from QML, any number) names a section. */
    Q_INVOKABLE static bool isSection(int value);
    /** The columns to show after the area turned: all of them when wider than tall, else unchanged. */
    static ColumnVisibility::Visibility layoutRule(bool isPortraitLayout, ColumnVisibility::Visibility current);
    Q_INVOKABLE static int columnsAfterTurn(bool isPortraitLayout, int current);

Q_SIGNALS:
    void reduceMotionChanged();

private:
    explicit SettingsLayout(QObject *parent = nullptr);
    bool m_reduceMotion = false;
};
