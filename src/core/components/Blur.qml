import QtQuick
import Qt5Compat.GraphicalEffects

// A frosted panel: what `source` draws under this item, blurred and washed with the style's tint,
// at opacity `alpha`. Where the scene graph has no shader effects (the software renderer) only the
// tint is drawn.
Item {
    id: root

    enum Style { Regular, Prominent, Light, ExtraLight, Dark }

    property int style: 0 // Blur.Regular
    property real alpha: 1
    // The item whose drawing shows through; usually the screen's background.
    property Item source: null
    property real radius: 40

    readonly property bool canBlur: GraphicsInfo.api !== GraphicsInfo.Software && root.source !== null

    opacity: root.alpha
    clip: true

    ShaderEffectSource {
        id: capture
        anchors.fill: parent
        visible: false
        live: true
        sourceItem: root.canBlur ? root.source : null
        sourceRect: root.canBlur ? root.mapToItem(root.source, 0, 0, root.width, root.height) : Qt.rect(0, 0, 0, 0)
    }

    FastBlur {
        anchors.fill: parent
        visible: root.canBlur
        source: capture
        radius: root.radius
    }

    Rectangle {
        anchors.fill: parent
        color: {
            switch (root.style) {
            case 1: return Qt.rgba(1, 1, 1, 0.55)     // Prominent
            case 2: return Qt.rgba(1, 1, 1, 0.35)     // Light
            case 3: return Qt.rgba(1, 1, 1, 0.7)      // ExtraLight
            case 4: return Qt.rgba(0.06, 0.06, 0.08, 0.55) // Dark
            default: return Qt.rgba(0.97, 0.97, 0.98, 0.4) // Regular
            }
        }
    }
}
