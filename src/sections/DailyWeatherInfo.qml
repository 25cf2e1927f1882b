import QtQuick
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.Sections

// One detail tile of an expanded day: icon, value and label on a pale accent ground with an
// accent outline; two tiles share a row.
Item {
    id: root

    required property Theme theme
    property url icon
    property string primaryText
    property string secondaryText
    property real cornerRadius: 15

    implicitHeight: Math.max(25, texts.implicitHeight) + 16

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: Qt.rgba(root.theme.colors.primaryAccent.r, root.theme.colors.primaryAccent.g,
                               root.theme.colors.primaryAccent.b, 0.1)
            strokeColor: root.theme.colors.primaryAccent
            strokeWidth: 1
            joinStyle: ShapePath.MiterJoin
            PathSvg { path: CardShapes.continuousRect(root.width, root.height, root.cornerRadius, 0.5) }
        }
    }
    TintedImage {
        id: image
        x: 8
        width: 25
        height: 25
        anchors.verticalCenter: parent.verticalCenter
        source: root.icon
        tinted: root.theme.icons.isInfoIconTintend
        color: root.theme.colors.primaryAccent
    }
    Column {
        id: texts
        anchors.left: image.right
        anchors.leftMargin: 5
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: root.primaryText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.theme.typography.subtitle1
            color: root.theme.colors.primaryText
        }
        Text {
            width: parent.width
            text: root.secondaryText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: root.theme.typography.body1
            color: root.theme.colors.secondaryText
        }
    }
}
