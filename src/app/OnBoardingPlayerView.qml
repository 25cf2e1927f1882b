import QtQuick
import Cirranel.App
import Cirranel.Core

// A muted clip, cropped to fill, that pauses at `playUntil` seconds.
Item {
    id: root

    property url url
    property real playUntil
    /** Shows the clip in the largest centred circle. */
    property bool circular: false

    // Declared first so that it, and its media player, go before the surface it draws on.
    OnBoardingPlayer {
        videoOutput: output
        url: root.url
        playUntil: root.playUntil
    }

    VideoSurface {
        id: output
        anchors.fill: parent
        circular: root.circular
    }
}
