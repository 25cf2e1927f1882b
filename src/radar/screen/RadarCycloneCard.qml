import QtQuick
import Cirranel.Core
import Cirranel.Radar.Screen

// One active storm in the cyclones panel: marker, name, classification and category badge, the
// wind, pressure and movement tiles, and the forecast sources. Tapping the card opens the storm.
Rectangle {
    id: root

    required property Theme theme
    required property QtObject cyclones
    required property int index
    required property string stormId
    required property string name
    required property string classification
    required property string badgeText
    required property color badgeColor
    required property string category
    required property real latitude
    required property string wind
    required property string pressure
    required property string movement
    required property bool selected
    required property var sources
    required property color onAccent

    objectName: "radar.cycloneCard." + stormId
    implicitHeight: content.implicitHeight + 32
    radius: 24
    color: theme.colors.surface
    border.width: selected ? 2 : 1
    border.color: selected ? theme.colors.primaryAccent : theme.colors.outline

    TapHandler { onTapped: root.cyclones.open(root.index) }

    Column {
        id: content
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        Row {
            objectName: "radar.cyclone." + root.stormId
            width: parent.width
            spacing: 12
            Accessible.role: Accessible.Button
            Accessible.name: root.name
            RadarStormMarker {
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                markerSize: 44
                category: root.category
                latitude: root.latitude
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44 - badge.width - 24
                spacing: 4
                Text {
                    width: parent.width
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.theme.typography.h6
                    color: root.theme.colors.primaryText
                }
                Text {
                    objectName: "radar.cyclone.classification"
                    width: parent.width
                    text: root.classification
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.theme.typography.caption
                    color: root.theme.colors.secondaryText
                }
            }
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: badgeLabel.implicitWidth + 20
                height: badgeLabel.implicitHeight + 8
                radius: height / 2
                color: root.badgeColor
                Text {
                    id: badgeLabel
                    anchors.centerIn: parent
                    text: root.badgeText
                    textFormat: Text.PlainText
                    font.family: root.theme.typography.caption.family
                    font.pointSize: root.theme.typography.caption.pointSize
                    font.bold: true
                    color: Qt.rgba(0.043, 0.078, 0.149, 1)
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            Repeater {
                model: [
                    { key: "cyclone_wind", value: root.wind },
                    { key: "cyclone_pressure", value: root.pressure },
                    { key: "cyclone_movement", value: root.movement }
                ]
                delegate: Rectangle {
                    id: tile
                    required property var modelData
                    width: (content.width - 16) / 3
                    height: tileColumn.implicitHeight + 20
                    radius: 16
                    color: root.theme.colors.background
                    Column {
                        id: tileColumn
                        x: 12
                        y: 10
                        width: tile.width - 24
                        spacing: 2
                        Text {
                            text: qsTrId(tile.modelData.key)
                            font: root.theme.typography.caption
                            color: root.theme.colors.secondaryText
                        }
                        Text {
                            width: parent.width
                            text: tile.modelData.value
                            textFormat: Text.PlainText
                            // One line: a long value ("NW 20 km/h" in a narrow tile) shrinks a
                            // little before it is cut.
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 9
                            minimumPixelSize: 11
                            font: root.theme.typography.body2
                            color: root.theme.colors.primaryText
                        }
                    }
                }
            }
        }

        Text {
            visible: root.sources.length > 0
            text: qsTrId("radar_forecast_source")
            font: root.theme.typography.caption
            color: root.theme.colors.secondaryText
        }

        RadarChipLayout {
            visible: root.sources.length > 0
            width: parent.width
            spacing: 6
            Repeater {
                model: root.sources
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "radar.source." + modelData.source
                    implicitWidth: chipRow.implicitWidth + 28
                    implicitHeight: chipRow.implicitHeight + 18
                    radius: height / 2
                    color: modelData.selected ? root.theme.colors.primaryAccent : root.theme.colors.outline
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            visible: chip.modelData.official
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: 6
                            radius: 3
                            color: chip.modelData.selected ? root.onAccent : root.theme.colors.primaryAccent
                        }
                        Text {
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.family: root.theme.typography.caption.family
                            font.pointSize: root.theme.typography.caption.pointSize
                            font.weight: Font.DemiBold
                            color: chip.modelData.selected ? root.onAccent : root.theme.colors.primaryText
                        }
                    }
                    TapHandler { onTapped: root.cyclones.chooseSource(root.index, chip.modelData.source) }
                }
            }
        }
    }
}
