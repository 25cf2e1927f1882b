#pragma once

#include "model/BaseHomeModel.h"
#include "model/Location.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The radar card's model until the radar subsystem's own model is linked here: the place the card
 * is for. It keeps the radar card's place in the home list.
 */
class RadarModelPlaceholder : public QObject, public BaseHomeModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home view model")
    Q_PROPERTY(Location location READ location CONSTANT FINAL)

public:
    explicit RadarModelPlaceholder(Location location, QObject *parent = nullptr)
        : QObject(parent)
        , m_location(std::move(location))
    {
    }

    HomeSectionId id() const override { return HomeSectionId::radarSection; }
    Location location() const { return m_location; }

private:
    Location m_location;
};
