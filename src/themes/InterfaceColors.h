#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The seven interface colours that do not follow the theme (the onboarding pages use them). Each
 * is made once, on first use, from its hex text, and kept for the run; concurrent first uses make
 * it once. Two of them share one colour value and stay two constants.
 */
namespace InterfaceColors {
/** "#0066FF": titles, links and the primary button of the onboarding pages. */
const QColor &brandBlue();
/** "#717484": secondary text. */
const QColor &slateText();
/** "#F6F7F9": light card and field fill. */
const QColor &cloudFill();
/** "#A8D8FF": light accents (the chevron, page marks). */
const QColor &skyTint();
/** "#D8DEE9": outlines of cards and fields. */
const QColor &mistOutline();
/** "#D8DEE9": the busy button's fill; the same colour as mistOutline, kept apart on purpose. */
const QColor &mistFill();
/** "#B5BDCF": the searching animation's dots. */
const QColor &steelDots();
} // namespace InterfaceColors

/** QML's read-only view of InterfaceColors: `InterfaceColors.brandBlue`. */
class InterfaceColorsHandle : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(InterfaceColors)
    QML_SINGLETON
    Q_PROPERTY(QColor brandBlue READ brandBlue CONSTANT FINAL)
    Q_PROPERTY(QColor slateText READ slateText CONSTANT FINAL)
    Q_PROPERTY(QColor cloudFill READ cloudFill CONSTANT FINAL)
    Q_PROPERTY(QColor skyTint READ skyTint CONSTANT FINAL)
    Q_PROPERTY(QColor mistOutline READ mistOutline CONSTANT FINAL)
    Q_PROPERTY(QColor mistFill READ mistFill CONSTANT FINAL)
    Q_PROPERTY(QColor steelDots READ steelDots CONSTANT FINAL)

public:
    using QObject::QObject;
    QColor brandBlue() const { return InterfaceColors::brandBlue(); }
    QColor slateText() const { return InterfaceColors::slateText(); }
    QColor cloudFill() const { return InterfaceColors::cloudFill(); }
    QColor skyTint() const { return InterfaceColors::skyTint(); }
    QColor mistOutline() const { return InterfaceColors::mistOutline(); }
    QColor mistFill() const { return InterfaceColors::mistFill(); }
    QColor steelDots() const { return InterfaceColors::steelDots(); }
};
