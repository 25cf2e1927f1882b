#pragma once

#include "theme/Theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/**
 * The fonts, colours and icon of the city manager's rows, read from the theme once for the whole
 * list: every row binds to these few values instead of walking the theme on its own. Typed and
 * final, so that the rows' bindings to them are compiled ahead of time.
 */
class PlaceRowStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Theme *theme READ theme WRITE setTheme NOTIFY themeChanged REQUIRED FINAL)
    Q_PROPERTY(QFont titleFont READ titleFont NOTIFY themeChanged FINAL)
    Q_PROPERTY(QFont subtitleFont READ subtitleFont NOTIFY themeChanged FINAL)
    Q_PROPERTY(QFont temperatureFont READ temperatureFont NOTIFY themeChanged FINAL)
    Q_PROPERTY(QFont actionFont READ actionFont NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor primaryText READ primaryText NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QUrl positionIcon READ positionIcon NOTIFY iconsChanged FINAL)
    Q_PROPERTY(bool positionIconTinted READ positionIconTinted NOTIFY iconsChanged FINAL)

public:
    explicit PlaceRowStyle(QObject *parent = nullptr);

    Theme *theme() const { return m_theme; }
    void setTheme(Theme *theme);

    QFont titleFont() const { return m_titleFont; }
    QFont subtitleFont() const { return m_subtitleFont; }
    QFont temperatureFont() const { return m_temperatureFont; }
    QFont actionFont() const { return m_actionFont; }
    QColor primaryText() const { return m_primaryText; }
    QColor secondaryText() const { return m_secondaryText; }
    QColor background() const { return m_background; }
    QColor accent() const { return m_accent; }
    QUrl positionIcon() const { return m_positionIcon; }
    bool positionIconTinted() const { return m_positionIconTinted; }

Q_SIGNALS:
    void themeChanged();
    void colorsChanged();
    void iconsChanged();

private:
    void readColors();
    void readIcons();

    QPointer<Theme> m_theme;
    QFont m_titleFont;
    QFont m_subtitleFont;
    QFont m_temperatureFont;
    QFont m_actionFont;
    QColor m_primaryText;
    QColor m_secondaryText;
    QColor m_background;
    QColor m_accent;
    QUrl m_positionIcon;
    bool m_positionIconTinted = false;
};
