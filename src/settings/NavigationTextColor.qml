import QtQuick

// Invisible. Gives the titles of the navigation bar it sits under the colour `color`: the nearest
// enclosing item that has a `navigationTitleColor` (the sheet container, the settings screen's
// columns) takes it, now and whenever the colour or the place in the tree changes.
Item {
    id: root

    property color color: "black"

    visible: false
    width: 0
    height: 0

    function apply() {
        for (let item = root.parent; item; item = item.parent) {
            if (item.navigationTitleColor !== undefined) {
                item.navigationTitleColor = root.color
                return
            }
        }
    }

    onColorChanged: root.apply()
    onParentChanged: root.apply()
    Component.onCompleted: root.apply()
}
