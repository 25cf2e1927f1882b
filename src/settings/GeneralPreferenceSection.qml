import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The general settings page: the hour format, date format and refresh interval, each opening the
// value picker (docked at the bottom on a compact width, centred otherwise), and the switch for
// animated illustrations.
Rectangle {
    id: root

    required property Theme theme
    required property GeneralPreferencesModel model
    property int sizeClass: SizeClass.forWidth(root.width)
    readonly property string title: qsTrId("settings_general")

    readonly property bool compact: root.sizeClass === SizeClass.Compact
    readonly property real widthFraction: root.compact ? 1.0 : 0.75
    readonly property real heightFraction: root.compact ? 0.5 : 0.75
    readonly property bool pickerOpen: root.model.selectedPreference !== GeneralListPreferences.None

    color: root.theme.colors.background

    component ListRow: Item {
        id: listRow
        property string title
        property int preference: GeneralListPreferences.None
        property string currentSelection

        implicitHeight: Math.max(base.implicitHeight, chip.implicitHeight) + 8

        BasePreference {
            id: base
            anchors.left: parent.left
            anchors.right: chip.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            theme: root.theme
            title: listRow.title
        }

        Rectangle {
            id: chip
            objectName: "selectionChip"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: chipText.implicitWidth + 28
            implicitHeight: chipText.implicitHeight + 14
            radius: height / 2
            color: Qt.rgba(root.theme.colors.primaryAccent.r, root.theme.colors.primaryAccent.g,
                           root.theme.colors.primaryAccent.b, 0.14)

            Text {
                id: chipText
                anchors.centerIn: parent
                text: listRow.currentSelection
                textFormat: Text.PlainText
                font: root.theme.typography.body2
                color: root.theme.colors.primaryAccent
            }

            TapHandler {
                onTapped: root.model.selectedPreference = listRow.preference
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: rows
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 20

            ListRow {
                objectName: "hourFormatRow"
                Layout.fillWidth: true
                title: qsTrId("hour_format")
                preference: GeneralListPreferences.HourFormat
                currentSelection: root.model.hourFormat
            }
            ListRow {
                objectName: "dateFormatRow"
                Layout.fillWidth: true
                title: qsTrId("date_format")
                preference: GeneralListPreferences.DateFormat
                currentSelection: root.model.dateFormat
            }
            ListRow {
                objectName: "refreshIntervalRow"
                Layout.fillWidth: true
                title: qsTrId("refresh_interval")
                preference: GeneralListPreferences.RefreshInterval
                currentSelection: root.model.refreshInterval
            }
            TogglePreference {
                objectName: "animateRow"
                Layout.fillWidth: true
                theme: root.theme
                title: qsTrId("animate_illustrations")
                isOn: root.model.animateIllustrations
                onIsOnChanged: root.model.animateIllustrations = isOn
            }
        }
    }

    // The picker over the page; a tap outside the panel closes it.
    Item {
        id: overlay
        objectName: "pickerOverlay"
        anchors.fill: parent
        visible: root.pickerOpen || slide.running

        states: State {
            name: "open"
            when: root.pickerOpen
            PropertyChanges { target: panel; y: panel.restY }
        }
        transitions: Transition {
            id: slide
            // A critically damped spring of half a second: the panel moves in and out from the bottom.
            NumberAnimation { target: panel; property: "y"; duration: 500; easing.type: Easing.OutCubic }
        }

        MouseArea {
            objectName: "outsideTap"
            anchors.fill: parent
            onClicked: root.model.selectedPreference = GeneralListPreferences.None
        }

        Rectangle {
            id: panel
            objectName: "pickerPanel"
            width: overlay.width * root.widthFraction
            height: overlay.height * root.heightFraction
            x: (overlay.width - width) / 2
            readonly property real restY: root.compact ? overlay.height - height : (overlay.height - height) / 2
            y: overlay.height
            radius: 10
            color: root.theme.colors.background
            border.width: 1
            border.color: root.theme.colors.outline
            clip: true

            // Taps on the panel stay on the panel.
            MouseArea { anchors.fill: parent }

            BottomSheetValuesSelection {
                objectName: "picker"
                anchors.fill: parent
                theme: root.theme
                sizeClass: root.sizeClass
                generalPreference: root.model.selectedPreference
                values: root.model.selectedValueListToShow
                selectedValue: root.model.selectedPreferenceSelection
                onGeneralPreferenceRequested: preference => root.model.selectedPreference = preference
                onSelectedValueRequested: value => root.model.selectedPreferenceSelection = value
            }
        }
    }
}
