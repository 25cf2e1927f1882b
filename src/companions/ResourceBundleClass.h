#pragma once

#include <QString>

/**
 * Marks where the intent classes' resources live, so that code built into either program finds
 * them the same way.
 */
class ResourceBundleClass final
{
public:
    /** The resource folder of the companions module. */
    static QString bundlePath() { return QStringLiteral(":/qt/qml/Cirranel/Companions"); }

private:
    ResourceBundleClass() = delete;
};
