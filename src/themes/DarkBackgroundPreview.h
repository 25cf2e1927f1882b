#pragma once

#include "theme/ThemeTypes.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/** One swatch of the dark-background picker: the background and its colour. Compares by value. */
struct DarkBackgroundPreview
{
    Q_GADGET
    QML_VALUE_TYPE(darkBackgroundPreview)
    Q_PROPERTY(ThemeChoices::ThemeDarkBackground id MEMBER id FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    /** The background's own name ("Oled", "Dark", "Space", "Purple"), not localized. */
    Q_PROPERTY(QString name READ name FINAL)

public:
    ThemeDarkBackground id = ThemeDarkBackground::Oled;
    QColor color;

    QString name() const;

    friend bool operator==(const DarkBackgroundPreview &, const DarkBackgroundPreview &) = default;

    /** The four backgrounds in display order, each with its fixed palette's background colour. */
    static QList<DarkBackgroundPreview> all();
};

Q_DECLARE_METATYPE(DarkBackgroundPreview)
