import QtQuick
import Cirranel.Core

// The miniature home screen in the classic style: the sections lie on one rounded sheet without
// borders, and the hero is the theme's illustration video held on its first frame.
MiniAppLayout {
    classicStyle: true
}
