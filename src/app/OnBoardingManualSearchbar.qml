import QtQuick
import Cirranel.Themes
import QtQuick.Controls
import Cirranel.Core
import Cirranel.App
import Cirranel.Settings

// The place-name search: a field, and behind it a panel that opens with the suggestions as soon as
// something is typed.
Item {
    id: root

    required property Theme theme
    required property OnBoardingLocationFlow flow
    property real maximumListHeight: 260

    readonly property var completion: root.flow.autoCompletionModel
    readonly property bool hasQuery: root.completion.searchQuery.length > 0
    readonly property real listHeight: root.hasQuery ? Math.min(suggestions.contentHeight + 12, root.maximumListHeight) : 0

    implicitHeight: field.height + root.listHeight

    // The suggestion panel, behind the field; its rows begin below the field.
    Rectangle {
        id: panel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: field.height + root.listHeight
        radius: 30
        color: InterfaceColors.cloudFill
        border.width: 1
        border.color: InterfaceColors.mistOutline
        clip: true

        Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

        ClearListBackgroundModifier {
            id: suggestions
            objectName: "suggestionList"
            anchors.fill: parent
            anchors.topMargin: field.height + 4
            anchors.leftMargin: 20
            anchors.rightMargin: 20
            anchors.bottomMargin: 8
            model: root.completion

            delegate: Item {
                id: row
                required property int index
                required property string title
                required property string subtitle
                width: ListView.view.width
                height: rowColumn.implicitHeight + 10

                Column {
                    id: rowColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Text {
                        width: parent.width
                        text: row.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: root.theme.typography.subtitle1
                        color: "black"
                    }
                    Text {
                        width: parent.width
                        text: row.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: root.theme.typography.body1
                        color: InterfaceColors.slateText
                    }
                }

                TapHandler {
                    onTapped: root.flow.selectSuggestion(row.index)
                }
            }
        }
    }

    // The search field, in front.
    Rectangle {
        id: field
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: input.implicitHeight + 30
        radius: 30
        color: "white"
        border.width: 1
        border.color: InterfaceColors.mistOutline

        TextField {
            id: input
            objectName: "searchField"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            background: null
            placeholderText: qsTrId("manual_search")
            placeholderTextColor: Qt.rgba(0x71 / 255, 0x74 / 255, 0x84 / 255, 0.7)
            font: root.theme.typography.button
            color: InterfaceColors.slateText
            horizontalAlignment: activeFocus ? TextInput.AlignLeft : TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            text: root.completion.searchQuery
            onTextEdited: root.completion.searchQuery = text
            onActiveFocusChanged: root.flow.setSearchFocused(activeFocus)
        }
    }

    Connections {
        target: root.flow
        function onSearchFocusReleased() {
            input.focus = false
            root.forceActiveFocus()
        }
    }
}
