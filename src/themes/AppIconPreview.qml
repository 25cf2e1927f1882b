import QtQuick
import Cirranel.Core
import Cirranel.Themes

// The zoomed app icon over the blurred picker: the icon grows from its tile to a square 2.5 times
// as large in the upper half, with a joystick under it that pushes the two picture layers by
// different amounts (the foreground five-thirds as far as the background). A tap on the backdrop
// shrinks the icon back onto its tile and hides the preview.
Item {
    id: root

    required property Theme theme
    property var appIcon
    /** The tile's frame in this item's coordinates when it was pressed. */
    property rect originalAppIconFrame
    /** Shown; the owner turns it off on `dismissed`. */
    property bool visibility: true
    /** Behind the backdrop: what the blur washes over. */
    property Item blurSource: null

    readonly property real initialCornerRadius: 15
    readonly property point startingPosition: Qt.point(root.originalAppIconFrame.x + root.originalAppIconFrame.width * 0.5,
                                                        root.originalAppIconFrame.y + root.originalAppIconFrame.height * 0.5)
    readonly property real targetAppIconSize: root.originalAppIconFrame.height * 2.5
    // 2.5 x 15, the same for every tile: no division by the tile's height.
    readonly property real targetCornerRadius: 2.5 * 15

    property real iconToZoomSize: root.originalAppIconFrame.height
    property point position: root.startingPosition
    property real cornerRadius: root.initialCornerRadius
    readonly property point joystickOffset: joystick.offset

    signal dismissed()

    Behavior on iconToZoomSize { CriticallyDampedAnimation {} }
    Behavior on position { PropertyAnimation { duration: 550; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.1, 0.35, 0.22, 1.0, 1.0, 1.0] } }
    Behavior on cornerRadius { CriticallyDampedAnimation {} }

    function zoomIn(): void {
        root.iconToZoomSize = root.targetAppIconSize
        // The new size, not the one the spring is still animating from.
        root.position = Qt.point(root.width * 0.5, root.height * 0.5 - root.targetAppIconSize)
        root.cornerRadius = root.targetCornerRadius
    }

    function dismiss(): void {
        root.iconToZoomSize = root.originalAppIconFrame.height
        root.position = root.startingPosition
        root.cornerRadius = root.initialCornerRadius
        // The owner's state turns `visibility` off.
        root.dismissed()
    }

    // Reopened from the same tile or another one before the preview was cleared.
    onVisibilityChanged: {
        if (root.visibility)
            root.zoomIn()
    }

    Item {
        objectName: "previewBackdrop"
        anchors.fill: parent
        opacity: root.visibility ? 1 : 0
        Behavior on opacity { CriticallyDampedAnimation {} }

        Blur {
            anchors.fill: parent
            style: 1 // Blur.Prominent
            alpha: 1.0
            source: root.blurSource
        }
        // The page's own colour over the blur keeps the list quiet also where nothing can blur
        // (the software scene graph).
        Rectangle {
            anchors.fill: parent
            color: Qt.alpha(root.theme.colors.background, 0.72)
        }
        TapHandler {
            onTapped: root.dismiss()
        }
    }

    Item {
        id: square
        objectName: "zoomedIcon"
        width: root.iconToZoomSize
        height: root.iconToZoomSize
        x: root.position.x - width / 2
        y: root.position.y - height / 2

        RoundedImage {
            objectName: "zoomedBackground"
            anchors.fill: parent
            source: root.appIcon ? root.appIcon.backgroundUrl : ""
            cornerRadius: root.cornerRadius
            contentScale: 1.5
            contentOffset: Qt.point(root.joystickOffset.x / 5, root.joystickOffset.y / 5)
        }
        RoundedImage {
            objectName: "zoomedForeground"
            anchors.fill: parent
            source: root.appIcon ? root.appIcon.foregroundUrl : ""
            cornerRadius: root.cornerRadius
            contentScale: 1.5
            contentOffset: Qt.point(root.joystickOffset.x / 3, root.joystickOffset.y / 3)
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: "transparent"
            border.width: 1
            border.color: root.theme.colors.outline
        }
    }

    JoyStick {
        id: joystick
        objectName: "joystick"
        theme: root.theme
        boundingBox: root.width * 0.5
        x: root.width * 0.5 - width / 2
        y: root.height * 0.5 + 40 - height / 2
        opacity: root.visibility ? 1 : 0
        Behavior on opacity { CriticallyDampedAnimation {} }
    }

    Component.onCompleted: Qt.callLater(root.zoomIn)
}
