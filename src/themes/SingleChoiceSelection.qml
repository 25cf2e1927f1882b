import QtQuick
import Cirranel.Core

// One value out of a short list: text buttons three to a row, thin dividers between them, on a
// softly tinted rounded panel. One accent frame marks the chosen option and slides to a new choice.
//
// The control never keeps a choice of its own: `selected` is bound by the owner, a tap emits
// `chosen(value)` (the owner stores it and updates the binding) and then `newValue(value)`.
// Values are compared with ===, so pass enumeration numbers or texts.
Item {
    id: root

    required property Theme theme
    /** The options, in display order. */
    property var values: []
    /** The chosen option; a value outside `values` marks nothing. */
    property var selected
    /** The text shown for an option (already localised). */
    property var label: function(value) { return String(value) }
    /** Milliseconds of the ease-in-out move of the highlight; 0 jumps. */
    property int animation: 0

    /** Sets the owner's value: emitted on every tap, also on the chosen option. */
    signal chosen(var value)
    /** Emitted after `chosen` for every tap. */
    signal newValue(var value)

    readonly property int columns: 3
    readonly property int selectedIndex: root.indexOf(root.selected)
    readonly property real rowHeight: metrics.height + 10
    readonly property real rowSpacing: 8
    // True while the highlight moves to a new choice: only a change from one option to another
    // animates, never a change of size, the first layout or options that arrive late.
    property bool moving: false
    // The cell the highlight stands on; it follows the choice after `moving` is set.
    property int shownIndex: -1
    property bool completed: false

    Component.onCompleted: {
        root.shownIndex = root.selectedIndex
        root.completed = true
    }

    onSelectedIndexChanged: {
        if (root.animation > 0 && root.completed && root.shownIndex >= 0 && root.selectedIndex >= 0) {
            root.moving = true
            settle.restart()
        }
        root.shownIndex = root.selectedIndex
    }

    Timer {
        id: settle
        interval: root.animation + 16
        onTriggered: root.moving = false
    }

    function indexOf(value: var): int {
        for (let i = 0; i < root.values.length; ++i) {
            if (root.values[i] === value)
                return i
        }
        return -1
    }

    function rowCountOf(count: int): int {
        return Math.ceil(count / root.columns)
    }

    function cellsInRow(row: int): int {
        return Math.min(root.columns, root.values.length - row * root.columns)
    }

    // The frame of option @p index in the control: cells of a row share its width, less the dividers.
    function cellRect(index: int): rect {
        const row = Math.floor(index / root.columns)
        const column = index % root.columns
        const cells = root.cellsInRow(row)
        const cellWidth = (root.width - (cells - 1)) / cells
        return Qt.rect(column * (cellWidth + 1), row * (root.rowHeight + root.rowSpacing), cellWidth, root.rowHeight)
    }

    implicitWidth: 300
    implicitHeight: Math.max(0, root.rowCountOf(root.values.length) * (root.rowHeight + root.rowSpacing) - root.rowSpacing)

    TextMetrics {
        id: metrics
        font: root.theme.typography.button
        text: "Ag"
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: root.theme.colors.surface
        opacity: 0.4
    }

    // The one highlight: it moves between cells instead of appearing in each.
    Rectangle {
        id: highlight
        objectName: "selectionHighlight"
        readonly property rect target: root.shownIndex >= 0 ? root.cellRect(root.shownIndex) : Qt.rect(0, 0, 0, 0)
        visible: root.shownIndex >= 0
        x: highlight.target.x
        y: highlight.target.y
        width: highlight.target.width
        height: highlight.target.height
        radius: 5
        color: Qt.alpha(root.theme.colors.primaryAccent, 0.2)
        border.width: 1
        border.color: root.theme.colors.primaryAccent

        Behavior on x { enabled: root.moving; NumberAnimation { duration: root.animation; easing.type: Easing.InOutQuad } }
        Behavior on y { enabled: root.moving; NumberAnimation { duration: root.animation; easing.type: Easing.InOutQuad } }
        Behavior on width { enabled: root.moving; NumberAnimation { duration: root.animation; easing.type: Easing.InOutQuad } }
    }

    Repeater {
        model: root.values.length

        delegate: Item {
            id: cell
            required property int index
            readonly property var value: root.values[cell.index]
            readonly property bool isChosen: cell.index === root.selectedIndex
            readonly property rect frame: root.cellRect(cell.index)

            objectName: "option" + cell.index
            x: cell.frame.x
            y: cell.frame.y
            width: cell.frame.width
            height: cell.frame.height

            Accessible.role: Accessible.Button
            Accessible.name: text.text
            Accessible.selected: cell.isChosen
            Accessible.onPressAction: tap.choose()

            // Before every option but the first of its row.
            Rectangle {
                objectName: "divider"
                visible: cell.index % root.columns !== 0
                x: -1
                y: 5
                width: 1
                height: cell.height - 10
                color: root.theme.colors.outline
            }

            Text {
                id: text
                anchors.fill: parent
                anchors.margins: 5
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font: root.theme.typography.button
                color: cell.isChosen ? root.theme.colors.primaryAccent : root.theme.colors.secondaryText
                text: root.label(cell.value)
                textFormat: Text.PlainText
            }

            TapHandler {
                id: tap
                function choose() {
                    const value = cell.value
                    root.chosen(value)
                    root.newValue(value)
                }
                onTapped: tap.choose()
            }
        }
    }
}
