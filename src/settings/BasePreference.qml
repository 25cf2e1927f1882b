import QtQuick
import Cirranel.Core
import Cirranel.Settings

// The text part of a settings row: a title and, when there is one, a smaller subtitle under it,
// leading-aligned and centred in the height it is given. Plain texts, no layouts: the settings
// list shows many of these in its first frame.
Item {
    id: root

    required property Theme theme
    property string title
    property string subtitle

    readonly property bool hasSubtitle: root.subtitle.length > 0
    readonly property real linesHeight: titleText.implicitHeight
                                        + (root.hasSubtitle ? 4 + subtitleText.implicitHeight : 0)

    implicitWidth: Math.max(titleText.implicitWidth, root.hasSubtitle ? subtitleText.implicitWidth : 0)
    implicitHeight: root.linesHeight

    Text {
        id: titleText
        objectName: "preferenceTitle"
        y: (root.height - root.linesHeight) / 2
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font: root.theme.typography.subtitle1
        color: root.theme.colors.primaryText
    }

    Text {
        id: subtitleText
        objectName: "preferenceSubtitle"
        y: titleText.y + titleText.implicitHeight + 4
        width: root.width
        visible: root.hasSubtitle
        text: root.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font: root.theme.typography.body2
        color: root.theme.colors.secondaryText
    }
}
