import QtQuick
import Cirranel.Core

// The radar screen as the home screen opens it: the place, the map region it opens on and the
// screen's first layout values. The screen closes itself through `sectionOpened.close()`.
Rectangle {
    id: root

    required property Theme theme
    /** The radar screen's model; made by the screen on first need when none is given. */
    property QtObject viewModel: null
    property string cameraRequest
    /** Centre and span of the map region, in degrees. */
    property real regionLatitude: 0
    property real regionLongitude: 0
    property real regionLatitudeDelta: 8.5
    property real regionLongitudeDelta: 8.5
    property int retry: 0
    property real layerCardHeight: 400
    property real cycloneCardHeight: 400
    property real settingsCardHeight: 340
    property real timelineHeight: 80
    property location location
    property SheetBinding sectionOpened: null
    property bool addManualCloseButton: false
    property real layerPillWidth: 160
    /** Whole minutes since 1970 when the screen opened. */
    property int liveMinute: 0

    color: root.theme.colors.background
}
