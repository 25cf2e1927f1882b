import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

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

            ListItemPreference {
                objectName: "hourFormatRow"
                Layout.fillWidth: true
                theme: root.theme
                title: qsTrId("hour_format")
                preference: GeneralListPreferences.HourFormat
                currentSelection: root.model.hourFormat
                preferenceSelected: root.model.selectedPreference
                onPreferenceSelectedChanged: root.model.selectedPreference = preferenceSelected
            }
            ListItemPreference {
                objectName: "dateFormatRow"
                Layout.fillWidth: true
                theme: root.theme
                title: qsTrId("date_format")
                preference: GeneralListPreferences.DateFormat
                currentSelection: root.model.dateFormat
                preferenceSelected: root.model.selectedPreference
                onPreferenceSelectedChanged: root.model.selectedPreference = preferenceSelected
            }
            ListItemPreference {
                objectName: "refreshIntervalRow"
                Layout.fillWidth: true
                theme: root.theme
                title: qsTrId("refresh_interval")
                preference: GeneralListPreferences.RefreshInterval
                currentSelection: root.model.refreshInterval
                preferenceSelected: root.model.selectedPreference
                onPreferenceSelectedChanged: root.model.selectedPreference = preferenceSelected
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
            // The panel moves in and out from the bottom on the critically damped half-second spring.
            CriticallyDampedAnimation { target: panel; property: "y" }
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
