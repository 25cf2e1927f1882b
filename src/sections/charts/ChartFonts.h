#pragma once

#include <QFont>
#include <QString>

/**
 * The chart fonts by their face names ("Inter-Regular", "interui-regular", "Metropolis-SemiBold",
 * "Metropolis-Medium"), mapped onto the bundled Inter and Metropolis faces; the system font of
 * the size when a face is missing.
 */
QFont chartFont(const QString &faceName, int pixelSize);
