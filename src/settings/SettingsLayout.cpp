/*
 * Provides the settings screen's layout rules as mostly stateless functions: sidebar width,
 * selection transitions and column visibility. The one piece of state is the reduced-motion flag,
 * held by a single object shared between C++ and QML.
 */
#include "SettingsLayout.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

using SettingsSection::Section;

// Only the exact text "1" turns the flag on; an unset variable or "true" leaves it off.
SettingsLayout::SettingsLayout(QObject *parent)
    : QObject(parent)
    , m_reduceMotion(qEnvironmentVariable("CIRRANEL_REDUCE_MOTION") == QLatin1String("1"))
{
}

SettingsLayout *SettingsLayout::instance()
{
    static auto *layout = new SettingsLayout;
    return layout;
}

SettingsLayout *SettingsLayout::create(QQmlEngine *, QJSEngine *)
{
    SettingsLayout *layout = instance();
    // Without this the QML engine could delete an object that instance() keeps handing out.
    QQmlEngine::setObjectOwnership(layout, QQmlEngine::CppOwnership);
    return layout;
}

void SettingsLayout::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
}

qreal SettingsLayout::sidebarIdealWidth(qreal width, qreal height, const QList<QRectF> &divisions, bool rightToLeft)
{
    if (width > height && !divisions.isEmpty()) {
        const QRectF &division = divisions.first();
        // The sidebar ends where the division begins, measured from the leading edge. In a width
        // of 1000 with a division from 500 to 520, that is 500 left to right and 480 right to
        // left.
        const qreal minX = rightToLeft ? width - division.right() : division.left();
        if (std::isfinite(minX))
            return std::max(minX, sidebarMinimumWidth);
    }
    // A width of 1000 gives 400 before the minimum and the cap apply.
    const qreal plain = 0.4 * width;
    if (!std::isfinite(plain))
        return sidebarMinimumWidth;
    return std::min(std::max(plain, sidebarMinimumWidth), sidebarPlainCap);
}

qreal SettingsLayout::sidebarWidth(qreal width, qreal height, const QList<QRectF> &divisions, bool rightToLeft)
{
    // A width taken from a division has no upper limit until here; the plain cap covers only the
    // other branch.
    const qreal ideal = std::min(sidebarMaximumWidth, sidebarIdealWidth(width, height, divisions, rightToLeft));
    return std::clamp(ideal, sidebarMinimumWidth, sidebarMaximumWidth);
}

int SettingsLayout::selectionAnimationMs(bool reduceMotion)
{
    return reduceMotion ? 120 : 240;
}

bool SettingsLayout::fadeOnlyTransition(bool reduceMotion, Section newSection)
{
    return reduceMotion || newSection == Section::provider;
}

SettingsLayout::SelectionChange SettingsLayout::selectionRule(std::optional<Section> value, bool isPortraitLayout)
{
    if (!value)
        return {};
    return {true, *value, isPortraitLayout};
}

bool SettingsLayout::isSection(int value)
{
    // Relies on the enumeration's order: a section numbered outside general to about would be
    // refused.
    return value >= int(Section::general) && value <= int(Section::about);
}

ColumnVisibility::Visibility SettingsLayout::layoutRule(bool isPortraitLayout, ColumnVisibility::Visibility current)
{
    // Portrait keeps whichever columns are showing; any other layout shows them all.
    return isPortraitLayout ? current : ColumnVisibility::Visibility::all;
}

int SettingsLayout::columnsAfterTurn(bool isPortraitLayout, int current)
{
    return int(layoutRule(isPortraitLayout, static_cast<ColumnVisibility::Visibility>(current)));
}
