import QtQuick
import Cirranel.Core

// A contact sheet of the shared components: every icon set drawn through TintedImage, and the
// shapes, radio buttons, rotated wrapper and blur panel.
Rectangle {
    id: root
    width: 1100
    height: 790
    color: "#F8F9FC"

    readonly property var sets: [
        { folder: "Light", tinted: true, tint: "#2B2D42", ground: "#FFFFFF" },
        { folder: "Climacons", tinted: true, tint: "#1F6FEB", ground: "#FFFFFF" },
        { folder: "Amoled", tinted: true, tint: "#FFFFFF", ground: "#000000" },
        { folder: "Realistic", tinted: false, tint: "#000000", ground: "#E9EEF6" },
        { folder: "Serenity", tinted: true, tint: "#6B4FBB", ground: "#FFFFFF" },
        { folder: "Space", tinted: true, tint: "#C9CCFF", ground: "#171843" },
        { folder: "Dazivezur", tinted: false, tint: "#000000", ground: "#1A1B1F" }
    ]
    readonly property var conditions: ["clear-day", "clear-night", "partly-cloudy-day", "partly-cloudy-night",
        "rain", "snow", "wind", "fog", "cloudy", "error"]
    readonly property var infos: ["temperature", "feelslike", "rain", "wind", "windarrow", "uvindex", "humidity",
        "sunrise", "sunset", "position", "settings", "close"]

    Column {
        x: 20
        y: 20
        spacing: 8

        Repeater {
            model: root.sets
            delegate: Rectangle {
                id: band
                required property var modelData
                width: 1060
                height: 80
                radius: 14
                color: band.modelData.ground

                Text {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 90
                    text: band.modelData.folder
                    color: band.modelData.tinted ? band.modelData.tint : "#7A7F8C"
                    font.pixelSize: 14
                    font.bold: true
                }
                Row {
                    x: 110
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    Repeater {
                        model: root.conditions
                        delegate: TintedImage {
                            required property string modelData
                            width: 44
                            height: 44
                            source: "qrc:/Icons/" + band.modelData.folder + "/weather/" + modelData + ".png"
                            tinted: band.modelData.tinted
                            color: band.modelData.tint
                        }
                    }
                    Item { width: 12; height: 1 }
                    Repeater {
                        model: root.infos
                        delegate: TintedImage {
                            required property string modelData
                            width: 22
                            height: 22
                            anchors.verticalCenter: parent.verticalCenter
                            source: "qrc:/Icons/" + band.modelData.folder + "/info/" + modelData + ".png"
                            tinted: band.modelData.tinted
                            color: band.modelData.tint
                        }
                    }
                }
            }
        }

        Row {
            spacing: 18
            topPadding: 10

            RoundCorner {
                objectName: "allCorners"
                width: 150; height: 100; cornerRadius: 24; fillColor: "#3A7BD5"
                Text { anchors.centerIn: parent; text: "all corners"; color: "white"; font.pixelSize: 13 }
            }
            RoundCorner {
                objectName: "topCorners"
                width: 150; height: 100; cornerRadius: 24; fillColor: "#F08A5D"
                maskedCorners: ComponentHelpers.TopLeft | ComponentHelpers.TopRight
                Text { anchors.centerIn: parent; text: "top corners"; color: "white"; font.pixelSize: 13 }
            }
            RoundCorner {
                width: 150; height: 100; cornerRadius: 40; fillColor: "#6A994E"
                maskedCorners: ComponentHelpers.TopRight | ComponentHelpers.BottomLeft
                strokeColor: "#2D4A22"; strokeWidth: 3
                Text { anchors.centerIn: parent; text: "diagonal"; color: "white"; font.pixelSize: 13 }
            }
            Column {
                spacing: 14
                Row {
                    spacing: 16
                    Arrow { objectName: "arrowUp"; width: 24; height: 12; strokeColor: "#2B2D42"; lineWidth: 2 }
                    Arrow { width: 24; height: 12; strokeColor: "#2B2D42"; lineWidth: 2; rotation: 90 }
                    Arrow { width: 24; height: 12; strokeColor: "#2B2D42"; lineWidth: 2; rotation: 180 }
                    Arrow { width: 24; height: 12; strokeColor: "#2B2D42"; lineWidth: 2; rotation: 270 }
                }
                Row {
                    spacing: 16
                    RadioButton { color: "#3A7BD5"; isSelected: true }
                    RadioButton { color: "#3A7BD5"; isSelected: false }
                    RadioButton { color: "#F08A5D"; isSelected: true }
                }
            }
            Row {
                spacing: 10
                Rotated {
                    angle: 90
                    Rectangle {
                        implicitWidth: label.implicitWidth + 16; implicitHeight: 26; radius: 13; color: "#2B2D42"
                        Text { id: label; anchors.centerIn: parent; text: "Rotated 90°"; color: "white"; font.pixelSize: 12 }
                    }
                }
                Rotated {
                    angle: -30
                    Rectangle {
                        implicitWidth: 90; implicitHeight: 26; radius: 13; color: "#6B4FBB"
                        Text { anchors.centerIn: parent; text: "−30°"; color: "white"; font.pixelSize: 12 }
                    }
                }
            }
            Item {
                id: blurDemo
                width: 170
                height: 100
                Item {
                    id: backdrop
                    anchors.fill: parent
                    Rectangle { x: 10; y: 10; width: 60; height: 60; radius: 30; color: "#E63946" }
                    Rectangle { x: 60; y: 30; width: 70; height: 70; radius: 35; color: "#F4A261" }
                    Rectangle { x: 110; y: 0; width: 50; height: 50; radius: 25; color: "#2A9D8F" }
                }
                Blur {
                    x: 30; y: 25; width: 120; height: 60
                    source: backdrop
                    style: 2
                    Text { anchors.centerIn: parent; text: "Blur"; color: "#2B2D42"; font.pixelSize: 14 }
                }
            }
        }
    }
}
