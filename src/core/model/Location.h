#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * A saved place or the device-position row. `id` is the row identifier in the saved-places store:
 * 0 is the device position, -1 a place that is not stored yet. Latitude and longitude are degrees.
 * Two locations are equal when all five fields are equal (an absent title equals only an absent
 * title). QML reads an absent title or subtitle as an empty text.
 */
struct Location
{
    Q_GADGET
    QML_VALUE_TYPE(location)
    Q_PROPERTY(int id MEMBER id FINAL)
    Q_PROPERTY(double latitude MEMBER latitude FINAL)
    Q_PROPERTY(double longitude MEMBER longitude FINAL)
    Q_PROPERTY(QString title READ titleText FINAL)
    Q_PROPERTY(QString subtitle READ subtitleText FINAL)

public:
    static constexpr int notStoredId = -1;
    static constexpr int devicePositionId = 0;

    int id = notStoredId;
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<QString> title;
    std::optional<QString> subtitle;

    bool operator==(const Location &other) const = default;

    QString titleText() const { return title.value_or(QString()); }
    QString subtitleText() const { return subtitle.value_or(QString()); }

    /** Column x and row y of a Web-Mercator (XYZ) map tile; not wrapped to 0 … 2^zoom − 1. */
    struct TileCoordinate
    {
        qint64 x = 0;
        qint64 y = 0;
        bool operator==(const TileCoordinate &other) const = default;
    };

    /**
     * The XYZ tile that holds a position in degrees at `zoom`. Non-finite inputs give tile
     * (0, 0) and indices beyond the 64-bit range saturate, so any input is safe.
     */
    static TileCoordinate tileCoordinate(double latitude, double longitude, quint8 zoom);
};

Q_DECLARE_METATYPE(Location)
