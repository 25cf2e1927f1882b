#pragma once

#include "companions/Intent.h"
#include "platform/Placemark.h"

#include <optional>

/**
 * The location-selection intent: a caller (a widget's configuration) asks for one place. Its
 * one parameter is the chosen place, absent until the user picked one.
 */
class SelectLocationIntent : public Intent
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SelectLocationIntent(QObject *parent = nullptr);
    ~SelectLocationIntent() override;

    const std::optional<Placemark> &location() const { return m_location; }
    void setLocation(std::optional<Placemark> location) { m_location = std::move(location); }

private:
    std::optional<Placemark> m_location;
};
