import QtQuick
import Cirranel.Core

// The fonts, colours and icon of the city manager's rows, read from the theme once for the whole
// list: every row binds to these few values instead of walking the theme on its own.
QtObject {
    required property Theme theme

    readonly property font titleFont: theme.typography.subtitle1
    readonly property font subtitleFont: theme.typography.body1
    readonly property font temperatureFont: theme.typography.h6
    readonly property font actionFont: theme.typography.button
    readonly property color primaryText: theme.colors.primaryText
    readonly property color secondaryText: theme.colors.secondaryText
    readonly property color background: theme.colors.background
    readonly property color accent: theme.colors.primaryAccent
    readonly property url positionIcon: theme.icons.gpsPosition
    readonly property bool positionIconTinted: theme.icons.isInfoIconTintend
}
