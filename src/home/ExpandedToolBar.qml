import QtQuick
import Cirranel.Core

// The second column's toolbar with the card style: the city and settings buttons spread across.
Item {
    id: root

    required property Theme theme
    required property SheetBinding sectionOpened
    property real iconSize: 35

    implicitHeight: root.iconSize
    implicitWidth: 200

    Row {
        anchors.fill: parent
        readonly property real gap: (width - 2 * root.iconSize) / 3
        leftPadding: gap
        spacing: gap

        RoundIconButton {
            objectName: "toolbarCityButton"
            theme: root.theme
            icon: root.theme.icons.citySearch
            label: qsTrId("location")
            iconSize: root.iconSize
            onClicked: root.sectionOpened.open(SheetSections.CityManager)
        }
        RoundIconButton {
            objectName: "toolbarSettingsButton"
            theme: root.theme
            icon: root.theme.icons.settings
            label: qsTrId("settings")
            iconSize: root.iconSize
            onClicked: root.sectionOpened.open(SheetSections.Settings)
        }
    }
}
