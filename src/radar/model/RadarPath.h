#pragma once

#include "data/DataError.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

/** One frame of a nowcasting or satellite index. */
struct RadarPath
{
    qint64 time = 0; ///< seconds since 1970 UTC
    QString path;    ///< the stem of the frame's tile addresses on the nowcasting host

    friend bool operator==(const RadarPath &, const RadarPath &) = default;

    /**
     * Reads {"time": <whole seconds>, "path": "<path>"}; other keys are ignored. Fails with a
     * decoding error unless `time` is a whole number whose milliseconds fit in 64 bits and `path`,
     * without its leading and trailing slashes, is not empty and has only unreserved characters
     * (letters, digits, "-", ".", "_", "~") in segments that are not "." or "..".
     */
    static Expected<RadarPath> fromJson(const QJsonValue &value);
    /** A list of frames; any bad entry fails the whole list. */
    static Expected<QList<RadarPath>> listFromJson(const QJsonValue &value);

    /** `path` with every "/" removed from its beginning and its end. */
    QString trimmedPath() const;
    /** `time` in milliseconds (always representable after `fromJson`). */
    qint64 milliseconds() const { return time * 1000; }
};

/** The nowcasting index document, {"radar": {"past": [...], "nowcast": [...]}}. */
struct NowcastingUrlsContainer
{
    struct Radar
    {
        QList<RadarPath> past;
        QList<RadarPath> nowcast;
        friend bool operator==(const Radar &, const Radar &) = default;
    };
    Radar radar;

    /**
     * Decodes the document; every key is required. Pure; safe on any thread. A document in plain
     * form (texts of printable ASCII without escapes, whole numbers of up to 18 digits, no key of
     * the index twice, shallow nesting) is read by `decodePlain`, a scanner that makes nothing
     * but the frames; anything else, and every error, goes through `decodeDocument`.
     */
    static Expected<NowcastingUrlsContainer> decode(const QByteArray &body);
    /** The scanner alone: the index of a good document in plain form, else none. */
    static std::optional<NowcastingUrlsContainer> decodePlain(const QByteArray &body);
    /** The full JSON parser alone, with its errors. */
    static Expected<NowcastingUrlsContainer> decodeDocument(const QByteArray &body);
};
