import QtQuick
import Cirranel.Core
import Cirranel.Home

// The header's picture: the theme's still until the condition's clip is on disk, then the clip,
// looping from its first frame (which is the still, so the switch does not show).
Item {
    id: root

    property url animationUrl
    /** The still shown until the clip is there ("Themes/<folder>/illustrations/<condition>.jpg"). */
    property url placeholderUrl
    property bool isPlaying: true
    property real cornerRadius: 0
    property int roundedCorners: ComponentHelpers.AllCorners
    readonly property bool isAnimationDownloaded: task.isAnimationDownloaded

    PlayerWithPlaceholderTask {
        id: task
        animationUrl: root.animationUrl
    }

    // The clip's player is made after the first frame that shows the still: making the first one
    // loads the media backend, which would hold that frame (and the whole list) up, and the
    // clip's first frame is the still anyway.
    // Frames swapped since this item was made; the first may still be the screen before this one.
    property int _framesSeen: 0
    readonly property bool _stillShown: root._framesSeen >= 2
    Connections {
        target: root.Window.window
        enabled: !root._stillShown
        function onFrameSwapped() {
            root._framesSeen += 1
            // A still screen draws no more frames by itself: ask for the second one.
            if (!root._stillShown)
                root.Window.window.update()
        }
    }

    PlayerView {
        objectName: "headerPlayer"
        anchors.fill: parent
        url: task.isAnimationDownloaded && root._stillShown ? root.animationUrl : ""
        isPlaying: root.isPlaying
        isLoop: true
        placeholderSource: root.placeholderUrl
        cornerRadius: root.cornerRadius
        roundedCorners: root.roundedCorners
    }
}
