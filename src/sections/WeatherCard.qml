import QtQuick
import QtQuick.Shapes
import Cirranel.Core
import Cirranel.Sections

// The frame of every home card. Card style: the theme's surface in a continuous rounded
// rectangle with a border that fades out downwards; classic style: the plain background, square,
// borderless. The content is padded by the style's card padding and sets the card's height.
Item {
    id: root

    required property Theme theme
    default property alias content: holder.data
    /** Whether a tap anywhere on the card, its padding included, emits tapped(). */
    property bool tappable: false
    signal tapped()

    readonly property bool isCardStyle: root.theme.themeStyle === ThemeChoices.ThemeStyle.card
    readonly property real padding: root.theme.values.weatherCardPadding
    readonly property real radius: root.isCardStyle ? root.theme.values.weatherCardRadius : 0

    implicitWidth: holder.childrenRect.width + 2 * root.padding
    implicitHeight: holder.childrenRect.height + 2 * root.padding

    Rectangle {
        anchors.fill: parent
        visible: !root.isCardStyle
        color: root.theme.colors.background
    }

    Shape {
        anchors.fill: parent
        visible: root.isCardStyle
        ShapePath {
            strokeWidth: -1
            fillColor: root.theme.colors.surface
            PathSvg { path: CardShapes.continuousRect(root.width, root.height, root.radius, 0) }
        }
        // The border is a ring filled with the gradient: strokes take one colour only.
        ShapePath {
            strokeWidth: -1
            fillRule: ShapePath.OddEvenFill
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: root.height
                GradientStop { position: 0; color: root.theme.colors.outline }
                GradientStop { position: 1; color: Qt.rgba(root.theme.colors.outline.r, root.theme.colors.outline.g,
                                                            root.theme.colors.outline.b, 0) }
            }
            PathSvg { path: CardShapes.continuousRing(root.width, root.height, root.radius, 1.5) }
        }
    }

    TapHandler {
        objectName: "cardTap"
        enabled: root.tappable
        onTapped: root.tapped()
    }

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
    }
}
