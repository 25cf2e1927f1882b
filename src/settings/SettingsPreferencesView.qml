import QtQuick
import Cirranel.Core

// The settings screen the home screen shows as a sheet. With `usesSplitNavigation` it lays out a
// sidebar and a detail column; otherwise it is one list whose entries push their pages. The close
// button exists only when `onClose` is given (a function the screen calls to close itself).
Rectangle {
    id: root

    required property Theme theme
    property bool usesSplitNavigation: false
    property var onClose: null

    color: root.theme.colors.background
}
