import QtQuick
import Cirranel.Core

// The miniature home screen in the card style: every section is a bordered card on one rounded
// background, the hero is the theme's still illustration with an accent glow.
MiniAppLayout {
    classicStyle: false
}
