#pragma once

#include <functional>

/** Distance in metres between two positions given in degrees (latitude, longitude). */
using DistanceFunction = std::function<double(double latitude1, double longitude1, double latitude2, double longitude2)>;

/** The platform's distance between two positions: Qt Positioning's great-circle distance, metres. */
double geodesicDistance(double latitude1, double longitude1, double latitude2, double longitude2);
