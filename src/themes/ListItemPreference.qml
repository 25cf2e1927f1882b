import QtQuick
import Cirranel.Core
import Cirranel.Settings

// A settings row for a list setting: its title and subtitle beside a chip with the current value.
// Only a tap on the chip asks for the list (`preferenceSelected` set to `preference`); the rest of
// the row does nothing.
Item {
    id: root

    required property Theme theme
    property string title
    property string subtitle
    /** Which list this row stands for (GeneralListPreferences). */
    property int preference: GeneralListPreferences.Preference.none
    /** The owner's state naming the list to open; set by a chip tap. */
    property int preferenceSelected: GeneralListPreferences.Preference.none
    /** The label of the current value. */
    property string currentSelection

    implicitWidth: 320
    implicitHeight: Math.max(base.implicitHeight, chip.implicitHeight)

    BasePreference {
        id: base
        theme: root.theme
        title: root.title
        subtitle: root.subtitle
        anchors.left: parent.left
        anchors.right: chip.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }

    CurrentSelectionOverview {
        id: chip
        objectName: "selectionChip"
        theme: root.theme
        text: root.currentSelection
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onTapped: root.preferenceSelected = root.preference
    }
}
