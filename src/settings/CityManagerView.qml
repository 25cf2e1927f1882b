import QtQuick
import Cirranel.Core

// The saved-places screen: the device position, the saved places, search and swipe-to-delete.
// `sectionOpened` is the home screen's handle on its open sheet; a choice closes the sheet through
// its `close()`.
Rectangle {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    property QtObject sectionOpened: null

    color: root.theme.colors.background
}
