import QtQuick
import Cirranel.Core

// What a screen does with the theme: read its values, ask for icons, change choices.
Item {
    id: root

    required property Theme theme

    readonly property color text: root.theme.colors.primaryText
    readonly property color accent: root.theme.colors.primaryAccent
    // A QML property named "on" + capital would be taken for a handler; the view's own name avoids it.
    readonly property color labelOnAccent: root.theme.colors.onPrimaryColor
    readonly property url closeIcon: root.theme.icons.close
    readonly property bool infoTinted: root.theme.icons.isInfoIconTintend
    readonly property int h1Size: root.theme.typography.h1.pixelSize
    readonly property real cardPadding: root.theme.values.weatherCardPadding
    readonly property string lottie: root.theme.paths.lottie
    readonly property string paletteId: root.theme.iconsPalette.id
    readonly property int paletteCount: root.theme.iconPalettes.length
    readonly property bool isCardStyle: root.theme.themeStyle === ThemeChoices.ThemeStyle.card
    readonly property bool isRain: root.theme.currentCondition === WeatherCondition.Rain

    // Reads `paths` so that the binding follows a change of icon set.
    readonly property url currentIcon: root.theme.paths.weatherIcons, root.theme.conditionIconUrl(root.theme.currentCondition)

    function rainIcon(): url {
        return root.theme.conditionIconUrl(WeatherCondition.Rain)
    }

    function chooseRealisticDarkClassic() {
        root.theme.iconsPalette = root.theme.iconPalettes[3]
        root.theme.colorMode = ThemeChoices.ThemeColorMode.dark
        root.theme.themeStyle = ThemeChoices.ThemeStyle.classic
        root.theme.setCurrentCondition(WeatherCondition.Rain)
    }
}
