#pragma once

#include <QDir>
#include <QString>

/**
 * Converts Natural Earth's 1:50m land and country borders (npm world-atlas TopoJSON) into the
 * stand-in's compact base-map file: land rings and the borders between countries, as
 * delta-coded 1e-4° integers, compressed.
 */
namespace NaturalEarth {

bool writeBaseMapData(const QDir &nodeModules, const QString &outputFile, QString *error);

} // namespace NaturalEarth
