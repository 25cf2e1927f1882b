import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The value picker of a general list preference: a header with the preference's name and a close
// button, then one card per label with the current one marked. A choice sets `selectedValue`
// (the owner stores it); on a compact width the panel stays open, otherwise it closes.
Item {
    id: root

    required property Theme theme
    property int sizeClass: SizeClass.Compact
    property int generalPreference: GeneralListPreferences.None
    property var values: []
    property string selectedValue
    property string title

    /** The panel writes these three back to its owner. */
    signal generalPreferenceRequested(int preference)
    signal selectedValueRequested(string value)

    function titleFor(preference: int): string {
        switch (preference) {
        case GeneralListPreferences.HourFormat: return qsTrId("hour_format")
        case GeneralListPreferences.DateFormat: return qsTrId("date_format")
        case GeneralListPreferences.RefreshInterval: return qsTrId("refresh_interval")
        }
        return ""
    }

    function choose(label: string) {
        root.selectedValueRequested(label)
        if (root.sizeClass !== SizeClass.Compact)
            root.generalPreferenceRequested(GeneralListPreferences.None)
    }

    onGeneralPreferenceChanged: root.title = root.titleFor(root.generalPreference)
    Component.onCompleted: root.title = root.titleFor(root.generalPreference)

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                Layout.topMargin: 12

                Text {
                    objectName: "pickerTitle"
                    Layout.fillWidth: true
                    text: root.title
                    font: root.theme.typography.subtitle1
                    color: root.theme.colors.primaryText
                }

                Item {
                    objectName: "pickerClose"
                    implicitWidth: 44
                    implicitHeight: 44

                    CloseButton {
                        anchors.centerIn: parent
                        theme: root.theme
                    }

                    TapHandler {
                        onTapped: root.generalPreferenceRequested(GeneralListPreferences.None)
                    }
                }
            }

            Item { implicitHeight: 20 }

            Repeater {
                model: root.values

                delegate: BottomSheetValueCard {
                    id: card
                    required property string modelData
                    objectName: "valueCard"
                    Layout.fillWidth: true
                    theme: root.theme
                    text: card.modelData
                    isSelected: card.modelData === root.selectedValue
                    onTapped: root.choose(card.modelData)
                }
            }
        }
    }
}
