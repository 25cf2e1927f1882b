#pragma once

#include "theme/ThemeTypes.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The device's colour scheme. A desktop reports none before Qt 6.5, so it is read from the
 * application palette (a dark window colour means dark) and followed on palette changes;
 * `$CIRRANEL_COLOR_SCHEME` ("light" or "dark") overrides it for demos and tests.
 */
class SystemColorScheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the program")
    Q_PROPERTY(ThemeChoices::ColorScheme scheme READ scheme NOTIFY schemeChanged FINAL)

public:
    explicit SystemColorScheme(QObject *parent = nullptr);

    ColorScheme scheme() const { return m_scheme; }

signals:
    void schemeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    static ColorScheme read();

    ColorScheme m_scheme = ColorScheme::light;
};
