import QtQuick
import QtMultimedia
import Cirranel.App

// A muted clip, cropped to fill, that pauses at `playUntil` seconds.
Item {
    id: root

    property url url
    property real playUntil

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectCrop
    }

    OnBoardingPlayer {
        videoOutput: output
        url: root.url
        playUntil: root.playUntil
    }
}
