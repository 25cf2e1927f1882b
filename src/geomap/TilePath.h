#pragma once

#include <QHashFunctions>
#include <QtGlobal>

/** One 256-point XYZ tile: column x and row y at zoom level z (0 … 2^z − 1 each). */
struct TilePath
{
    qint64 x = 0;
    qint64 y = 0;
    int z = 0;
    double contentScaleFactor = 1.0;

    friend bool operator==(const TilePath &a, const TilePath &b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

inline size_t qHash(const TilePath &path, size_t seed = 0)
{
    return qHashMulti(seed, path.x, path.y, path.z);
}
