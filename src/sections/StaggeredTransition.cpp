#include "StaggeredTransition.h"

#include "SectionFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

StaggeredTransition staggeredTransition(int index, int count, bool collapsing, double scale)
{
    StaggeredTransition transition;
    transition.scale = scale;
    transition.appearDelay = std::max(0, index) * 0.05;
    if (!collapsing)
        transition.disappearDelay = std::max(0, count - index - 1) * 0.05;
    return transition;
}

QVariantMap SectionHelpers::staggeredTransition(int index, int count, bool collapsing, double scale) const
{
    const StaggeredTransition transition = ::staggeredTransition(index, count, collapsing, scale);
    return {
        {QStringLiteral("appearDelay"), int(transition.appearDelay * 1000 + 0.5)},
        {QStringLiteral("disappearDelay"),
         transition.disappearDelay ? int(*transition.disappearDelay * 1000 + 0.5) : -1},
        {QStringLiteral("scale"), transition.scale},
    };
}

QString SectionHelpers::gaugeValue(double value) const
{
    if (!std::isfinite(value))
        return QString(SectionFormat::missingValue);
    // The C library's printf rounds the exact binary value with ties to even (QString::asprintf
    // does not); with no decimals there is no decimal point, so the locale plays no part.
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", value);
    return QString::fromLatin1(text);
}
