import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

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

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TextField {
            id: searchField
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            leftPadding: 36
            font: root.theme.typography.body1
            color: root.theme.colors.primaryText
            selectByMouse: true
            background: Rectangle {
                implicitHeight: 40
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
            }
            onTextChanged: {
                completions.searchQuery = text
                manager.searchText = text
            }
        }

        // The saved places, under the device position and the header.
        ListView {
            id: placesList
            objectName: "placesList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !manager.searchMode
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: manager.savedLocations
            reuseItems: true

            header: Column {
                width: placesList.width

                LocationView {
                    objectName: "devicePositionRow"
                    x: 16
                    width: parent.width - 32
                    theme: root.theme
                    hasLocation: manager.hasGpsLocation
                    location: manager.gpsLocation
                    iconSize: 30
                    onTapped: manager.selectDevicePosition()
                }

                Column {
                    x: 16 + 45
                    width: parent.width - 32 - 45
                    topPadding: 12
                    bottomPadding: 6
                    spacing: 6

                    Text {
                        text: qsTrId("saved_places")
                        font: root.theme.typography.subtitle1
                        color: root.theme.colors.primaryAccent
                    }

                    Rectangle {
                        width: parent.width
                        height: 1
                        color: root.theme.colors.outline
                    }
                }
            }

            delegate: SwipeDelegate {
                id: savedRow
                required property int index
                required property location location

                objectName: "savedPlaceRow"
                width: placesList.width
                padding: 0
                leftPadding: 16
                rightPadding: 16
                background: Rectangle { color: root.theme.colors.background }
                contentItem: LocationView {
                    theme: root.theme
                    hasLocation: true
                    location: savedRow.location
                    iconSize: 30
                    tappable: false
                }
                onClicked: manager.selectPlace(savedRow.location)

                swipe.right: Rectangle {
                    width: 96
                    height: savedRow.height
                    anchors.right: parent.right
                    color: "#E5484D"

                    Text {
                        anchors.centerIn: parent
                        text: qsTrId("delete")
                        font: root.theme.typography.button
                        color: "white"
                    }

                    SwipeDelegate.onClicked: manager.deletePlaces([savedRow.index])
                }
            }
        }

        // Search: matching saved places, then the suggestions, or one empty filler row. Made when
        // the first character is typed, so that opening the screen builds only the list.
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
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
                theme: root.theme
                hasLocation: true
                location: matchRow.model.location
                iconSize: 30
                onTapped: manager.selectPlace(matchRow.location)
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
                        color: root.theme.colors.background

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
                                font: root.theme.typography.subtitle1
                                color: root.theme.colors.primaryText
                            }

                            Text {
                                width: parent.width
                                text: completionRow.subtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: root.theme.typography.body1
                                color: root.theme.colors.secondaryText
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
                    color: root.theme.colors.background
                }
            }
        }
    }
}
