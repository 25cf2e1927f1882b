import QtQuick
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

// The saved-places screen: the device position, the saved places (newest first, swipe to delete),
// and a search field over both the saved places and new place-name suggestions. A choice makes the
// place current and closes the sheet through `sectionOpened` (the home's sheet handle).
Rectangle {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    property SheetBinding sectionOpened: null

    readonly property alias model: manager
    readonly property alias autoCompletionModel: completions

    color: root.theme.colors.background

    CityManagerModel {
        id: manager
        locationProvider: root.locationProvider
        onCloseRequested: {
            if (root.sectionOpened)
                root.sectionOpened.close()
        }
    }

    LocationAutoCompletionModel {
        id: completions
    }

    Component.onCompleted: manager.loadSavedPlaces()

    PlaceRowStyle {
        id: placeStyle
        theme: root.theme
    }

    // The first frame makes the rows on screen; the rows kept ready below them come once it is up.
    AfterFirstFrame {
        id: firstFrame
        window: root.Window.window
    }

    // The search field on top, then the saved places or, while searching, the matches in the
    // room under it.
    Item {
        anchors.fill: parent

        // The search field: a plain text input on a rounded field, always shown.
        Rectangle {
            id: searchBand
            x: 16
            y: 8
            width: parent.width - 32
            height: 40
            radius: 10
            color: root.theme.colors.surface
            border.width: 1
            border.color: root.theme.colors.outline

            TintedImage {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                source: root.theme.icons.citySearch
                tinted: true
                color: root.theme.colors.secondaryText
            }

            TextInput {
                id: searchField
                objectName: "searchField"
                anchors.fill: parent
                anchors.leftMargin: 36
                anchors.rightMargin: 10
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                font: placeStyle.subtitleFont
                color: placeStyle.primaryText
                selectionColor: placeStyle.accent
                selectedTextColor: placeStyle.background
                selectByMouse: true
                onTextChanged: {
                    completions.searchQuery = text
                    manager.searchText = text
                }
            }
        }

        // The saved places, under the device position and the header. The rows are plain texts:
        // the list takes their taps and swipes itself, and the deletion behind a row swiped to the
        // left is made on the first swipe.
        ListView {
            id: placesList
            objectName: "placesList"

            /** The identifier of the place whose row is swiped, -1 for none. */
            property int swipedPlace: -1
            /** That place's row while it is swiped. */
            property Item swipedRow: null
            /** How far that row is swiped: 0 closed, -actionWidth open. */
            property real swipeOffset: 0
            readonly property real actionWidth: 96

            anchors.top: searchBand.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !manager.searchMode
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: manager.savedLocations
            reuseItems: true
            cacheBuffer: firstFrame.passed ? 320 : 0
            // Scrolling closes a swiped row.
            onMovementStarted: if (placesList.swipedPlace >= 0) placesList.settleSwipe(false)

            // The row at a height of the window, wherever it is swiped to.
            function rowAt(scenePosition) {
                const point = placesList.contentItem.mapFromItem(null, scenePosition.x, scenePosition.y)
                return placesList.itemAt(placesList.contentX + placesList.width / 2, point.y)
            }
            function closeSwipe() {
                snap.stop()
                placesList.swipeOffset = 0
                placesList.swipedPlace = -1
                placesList.swipedRow = null
            }
            function settleSwipe(open) {
                snap.stop()
                snap.to = open ? -placesList.actionWidth : 0
                snap.start()
            }

            CriticallyDampedAnimation {
                id: snap
                target: placesList
                property: "swipeOffset"
                onStopped: {
                    if (placesList.swipeOffset === 0)
                        placesList.closeSwipe()
                }
            }

            TapHandler {
                // A press that stops a moving list only stops it.
                property bool pressedWhileMoving: false
                onPressedChanged: {
                    if (pressed)
                        pressedWhileMoving = placesList.moving
                }
                onTapped: (eventPoint) => {
                    if (pressedWhileMoving)
                        return
                    const row = placesList.rowAt(eventPoint.scenePosition)
                    if (placesList.swipedPlace >= 0) {
                        // A tap on the uncovered deletion deletes; any other tap closes the swipe.
                        const x = placesList.mapFromItem(null, eventPoint.scenePosition.x, 0).x
                        if (row && row.location.id === placesList.swipedPlace && placesList.swipeOffset < 0
                                && x >= placesList.width + placesList.swipeOffset) {
                            placesList.closeSwipe()
                            manager.deletePlaces([row.index])
                        } else {
                            placesList.settleSwipe(false)
                        }
                    } else if (row) {
                        manager.selectPlace(row.location)
                    }
                }
            }

            DragHandler {
                id: swipe
                property real startOffset: 0
                target: null
                yAxis.enabled: false
                onActiveChanged: {
                    if (active) {
                        const row = placesList.rowAt(swipe.centroid.scenePressPosition)
                        if (!row) {
                            placesList.closeSwipe()
                            return
                        }
                        snap.stop()
                        swipe.startOffset = row.location.id === placesList.swipedPlace ? placesList.swipeOffset : 0
                        placesList.swipeOffset = swipe.startOffset
                        placesList.swipedPlace = row.location.id
                        placesList.swipedRow = row
                    } else if (placesList.swipedPlace >= 0) {
                        placesList.settleSwipe(placesList.swipeOffset < -placesList.actionWidth / 2)
                    }
                }
                onTranslationChanged: {
                    if (active && placesList.swipedPlace >= 0)
                        placesList.swipeOffset = Math.max(-placesList.actionWidth,
                                                          Math.min(0, swipe.startOffset + swipe.translation.x))
                }
            }

            header: Column {
                width: placesList.width

                LocationView {
                    id: deviceRow
                    objectName: "devicePositionRow"
                    x: 16
                    width: parent.width - 32
                    rowStyle: placeStyle
                    hasLocation: manager.hasGpsLocation
                    location: manager.gpsLocation
                    iconSize: 30

                    TintedImage {
                        objectName: "positionIcon"
                        y: (deviceRow.height - height) / 2
                        width: deviceRow.iconSize
                        height: deviceRow.iconSize
                        visible: deviceRow.isDevicePosition
                        source: deviceRow.isDevicePosition ? placeStyle.positionIcon : ""
                        tinted: placeStyle.positionIconTinted
                        color: placeStyle.accent
                    }

                    TapHandler {
                        onTapped: manager.selectDevicePosition()
                    }
                }

                Column {
                    x: 16 + 45
                    width: parent.width - 32 - 45
                    topPadding: 12
                    bottomPadding: 6
                    spacing: 6

                    Text {
                        text: qsTrId("saved_places")
                        font: placeStyle.titleFont
                        color: placeStyle.accent
                    }

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: root.theme.colors.outline
                    }
                }
            }

            delegate: LocationView {
                id: savedRow
                required property int index
                required property int placeId
                required location

                objectName: "savedPlaceRow"
                x: 16 + (savedRow.placeId === placesList.swipedPlace ? placesList.swipeOffset : 0)
                width: placesList.width - 32
                rowStyle: placeStyle
                hasLocation: true
                iconSize: 30
                // The screen's own background again, from the frame after the first: it changes
                // no pixel, but opaque rows keep the software renderer's sum of the areas to
                // repaint down to a few rectangles instead of one per text, which it otherwise
                // works out again for every frame of a flick. (The first frame would only paint
                // the rows twice.)
                color: firstFrame.passed ? placeStyle.background : "transparent"
            }

            // The deletion of the swiped row, uncovered at the trailing edge as the row moves away.
            Loader {
                active: placesList.swipedPlace >= 0
                sourceComponent: Rectangle {
                    readonly property Item row: placesList.swipedRow && placesList.swipedRow.location.id === placesList.swipedPlace
                                                ? placesList.swipedRow : null
                    objectName: "deleteAction"
                    parent: placesList.contentItem
                    visible: row !== null && placesList.swipeOffset < 0
                    x: placesList.contentX + placesList.width + placesList.swipeOffset
                    y: row ? row.y : 0
                    width: -placesList.swipeOffset
                    height: row ? row.height : 0
                    clip: true
                    color: "#E5484D"

                    Text {
                        x: Math.max(0, (placesList.actionWidth - width) / 2)
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("delete")
                        font: placeStyle.actionFont
                        color: "white"
                    }
                }
            }
        }

        // Search: matching saved places, then the suggestions, or one empty filler row. Made when
        // the first character is typed, so that opening the screen builds only the list.
        Loader {
            anchors.top: searchBand.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            visible: manager.searchMode
            active: manager.searchMode
            sourceComponent: searchComponent
        }
    }

    Component {
        id: searchComponent

        ListView {
            id: searchList
            objectName: "searchList"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: manager.matches

            delegate: LocationView {
                id: matchRow
                required property var model
                objectName: "matchRow"
                x: 16
                width: searchList.width - 32
                rowStyle: placeStyle
                hasLocation: true
                location: matchRow.model.location
                iconSize: 30

                TapHandler {
                    onTapped: manager.selectPlace(matchRow.location)
                }
            }

            footer: Column {
                width: searchList.width

                Repeater {
                    model: completions

                    delegate: Rectangle {
                        id: completionRow
                        required property string title
                        required property string subtitle
                        required property var completion

                        objectName: "completionRow"
                        width: searchList.width
                        implicitHeight: lines.implicitHeight + 10
                        color: placeStyle.background

                        Column {
                            id: lines
                            x: 16 + 45
                            y: 5
                            width: parent.width - 32 - 45
                            spacing: 5

                            Text {
                                width: parent.width
                                text: completionRow.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: placeStyle.titleFont
                                color: placeStyle.primaryText
                            }

                            Text {
                                width: parent.width
                                text: completionRow.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: placeStyle.subtitleFont
                                color: placeStyle.secondaryText
                            }
                        }

                        TapHandler {
                            onTapped: manager.selectCompletion(completionRow.completion)
                        }
                    }
                }

                Rectangle {
                    objectName: "searchFiller"
                    width: searchList.width
                    height: 44
                    visible: searchList.count === 0 && completions.count === 0
                    color: placeStyle.background
                }
            }
        }
    }
}
