#pragma once

#include "themes/DarkBackgroundPreview.h"
#include "themes/ThemePreview.h"

#include "theme/Theme.h"
#include "theme/ThemeTypes.h"
#include "theme/WeatherIconPath.h"
#include "values/WeatherCondition.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>



/**
 * What the theme screen needs beside the theme itself: the colour-mode choices (labels looked up
 * once, when the screen is made), the dark-background swatches, whether a dark background can be
 * chosen, the theme pick and the style change. Holds no choice of its own: everything is read from
 * and written to the theme, which stores it. Main thread only.
 */
class ThemeSelectorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged FINAL)
    /** [{key: ThemeColorMode, value: label}] for system, light and dark. */
    Q_PROPERTY(QVariantList colorModes READ colorModes CONSTANT FINAL)
    Q_PROPERTY(QList<DarkBackgroundPreview> darkBackgroundPreviews READ darkBackgroundPreviews CONSTANT FINAL)
    /** True when the colour mode is not light and dynamic colours are off. */
    Q_PROPERTY(bool isDarkBackgroundSelectable READ isDarkBackgroundSelectable NOTIFY isDarkBackgroundSelectableChanged FINAL)
    /** [classic, card]: the style selector's options. */
    Q_PROPERTY(QVariantList themeStyles READ themeStyles CONSTANT FINAL)

public:
    explicit ThemeSelectorModel(QObject *parent = nullptr);

    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);

    QVariantList colorModes() const { return m_colorModes; }
    QList<DarkBackgroundPreview> darkBackgroundPreviews() const { return m_darkBackgroundPreviews; }
    bool isDarkBackgroundSelectable() const;
    QVariantList themeStyles() const;

    /** The availability rule on its own. */
    static bool darkBackgroundSelectable(ThemeColorMode mode, bool dynamicColors);

    /**
     * Picks @p preview: logs "theme_selected" with its name, loads its folder into the theme (which
     * stores it; a theme that cannot be loaded leaves everything as it was) and asks the widgets to
     * reload, in this order. Also when it is the theme in use, and also when the load fails.
     */
    Q_INVOKABLE void pickTheme(const ThemePreview &preview);
    /** Sets the theme's style: its layout values first, then the style, which the theme stores. */
    Q_INVOKABLE void changeStyle(ThemeChoices::ThemeStyle style);

    /** "Classic" or "Card": the style's own name with a capital, in every language. */
    Q_INVOKABLE static QString styleLabel(ThemeChoices::ThemeStyle style);

    /** The eight conditions an icon-set card shows: every condition but cloudy and error. */
    static QList<WeatherCondition> iconSetPreviewConditions();
    /**
     * The addresses of @p palette's own pictures of the eight card conditions, in order; an empty
     * address where the set has no such file (no other set's picture stands in for it).
     */
    Q_INVOKABLE static QList<QUrl> iconSetPreview(const WeatherIconPalette &palette);

Q_SIGNALS:
    void themeChanged();
    void isDarkBackgroundSelectableChanged();

private:
    QPointer<Theme> m_theme;
    QVariantList m_colorModes;
    QList<DarkBackgroundPreview> m_darkBackgroundPreviews;
    QMetaObject::Connection m_modeConnection;
    QMetaObject::Connection m_dynamicConnection;
};
