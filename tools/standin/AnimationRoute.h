#pragma once

#include "StandinRoute.h"

#include <QString>

/**
 * GET /animations/<folder>/<condition>.mp4: the weather illustration clips, read from a directory
 * laid out the same way (by default the repository's resources/Animations). `folder` must be one
 * plain name (letters, digits, "_" or "-") and `condition` one of the nine condition texts other
 * than "error"; anything else, and a file that is not there, answers 404. Clips are "video/mp4".
 */
class AnimationRoute : public StandinRoute
{
public:
    /** The directory used when the server was given none. */
    static QString defaultDirectory();

    bool matches(const QString &path) const override;
    StandinResponse handle(const StandinRouteRequest &request) const override;
};
