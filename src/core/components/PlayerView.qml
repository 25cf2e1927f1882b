import QtQuick
import Cirranel.Core

// A muted looping clip that fills the item and crops. A change of `url` loads the new clip; the same
// address never reloads or rewinds; `isPlaying` false pauses on the first frame.
Item {
    id: root

    property url url
    property bool isPlaying: true
    property bool isLoop: true
    /** Rounds the picture's corners (`roundedCorners`: ComponentHelpers' corner flags). */
    property real cornerRadius: 0
    property int roundedCorners: ComponentHelpers.AllCorners
    /** A still shown until the clip's first frame. */
    property url placeholderSource
    /** Whether a picture has been drawn yet (false while nothing plays). */
    readonly property bool hasFrame: surface.hasFrame
    /** The player this view drives, for tests. */
    readonly property VideoView videoView: view

    function redraw(): void {
        view.update(root.url, root.isPlaying, root.isLoop)
    }

    // Declared first so that it, and its media player, go before the surface it draws on.
    VideoView {
        id: view
        videoOutput: surface
    }

    VideoSurface {
        id: surface
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        roundedCorners: root.roundedCorners
        placeholderSource: root.placeholderSource
    }

    onUrlChanged: {
        surface.clearFrame()
        root.redraw()
    }
    onIsPlayingChanged: root.redraw()
    onIsLoopChanged: root.redraw()
    Component.onCompleted: root.redraw()
}
