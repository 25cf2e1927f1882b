#pragma once

#include <QString>

/**
 * The shared audio session. A desktop has no session to configure, so the default one accepts every
 * setting; the interface keeps the start-up call and its failure line in one place.
 */
class AudioSession
{
public:
    enum class Category { Playback };
    enum class Mode { Default };
    enum class Option { MixWithOthers };

    virtual ~AudioSession() = default;

    /** Returns false and fills @p error with a description when the setting is refused. */
    virtual bool setCategory(Category category, Mode mode, Option options, QString *error) = 0;
};

class NoOpAudioSession : public AudioSession
{
public:
    bool setCategory(Category, Mode, Option, QString *) override { return true; }
};
