import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Settings

// The settings list: the five pages, the social links, the contact row, the about page and the
// version. In the two-column layout an entry shows as selected while its page is in the detail
// column (`selection`); in the one-column layout no entry is ever selected.
Rectangle {
    id: root

    required property Theme theme
    /** Two-column layout: entries carry their section and show the selection. */
    property bool split: false
    property int selection: SettingsSection.General
    property real leadingTrailingRowsPadding: 15
    property real topBottomRowsPadding: 5

    /** An entry was tapped: the page of @p section is to be shown. */
    signal activated(int section)

    color: root.theme.colors.background

    readonly property var entries: [
        { section: SettingsSection.General, icon: root.theme.icons.settingsGeneral, title: qsTrId("settings_general") },
        { section: SettingsSection.Units, icon: root.theme.icons.settingsUnits, title: qsTrId("settings_units") },
        { section: SettingsSection.Provider, icon: root.theme.icons.settingsWeatherProvider,
          title: qsTrId("settings_weather_provider") },
        { section: SettingsSection.Themes, icon: root.theme.icons.settingsTheme, title: qsTrId("settings_themes") },
        { section: SettingsSection.Icons, icon: root.theme.icons.settingsAppIcons, title: qsTrId("settings_app_icons") }
    ]

    NavigationTextColor {
        color: root.theme.colors.primaryText
    }

    // The scroll bar shows only while the list moves: it is made once the first frame is up.
    AfterFirstFrame {
        id: firstFrame
        window: root.Window.window
        onPassedChanged: {
            if (passed && !flick.ScrollBar.vertical)
                flick.ScrollBar.vertical = scrollBar.createObject(flick)
        }
    }

    Component {
        id: scrollBar
        ScrollBar { objectName: "settingsScrollBar" }
    }

    Flickable {
        id: flick
        objectName: "settingsList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.implicitHeight + 2 * root.topBottomRowsPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A plain column: every row has its own height, and all of them fill the width.
        Column {
            id: rows
            x: root.leadingTrailingRowsPadding
            y: root.topBottomRowsPadding
            width: flick.width - 2 * root.leadingTrailingRowsPadding
            spacing: 2 * root.topBottomRowsPadding

            Repeater {
                model: root.entries

                delegate: PreferenceDestinationLink {
                    id: link
                    required property var modelData
                    objectName: "entry_" + link.modelData.section
                    width: rows.width
                    theme: root.theme
                    selectionValue: root.split ? link.modelData.section : -1
                    selected: root.split && root.selection === link.modelData.section
                    onActivated: root.activated(link.modelData.section)

                    PreferenceView {
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        theme: root.theme
                        uiImage: link.modelData.icon
                        title: link.modelData.title
                    }
                }
            }

            Item {
                width: rows.width
                height: 13

                Rectangle {
                    y: 6
                    width: parent.width
                    height: 1
                    color: root.theme.colors.outline
                }
            }

            SocialSection {
                objectName: "socialSection"
                x: 6
                width: rows.width - 12
                topPadding: 6
                bottomPadding: 6
                theme: root.theme
                socials: SettingsLinks.socials
            }

            // Need assistance: opens a mail to the support address.
            Item {
                objectName: "contactRow"
                width: rows.width
                height: contact.implicitHeight + 24

                Rectangle {
                    anchors.fill: parent
                    radius: 15
                    color: "transparent"
                    border.width: 1
                    border.color: root.theme.colors.outline
                }

                PreferenceView {
                    id: contact
                    x: 16
                    width: parent.width - 32
                    anchors.verticalCenter: parent.verticalCenter
                    theme: root.theme
                    uiImage: root.theme.icons.settingsContactUs
                    title: qsTrId("settings_need_assistance_title")
                    subtitle: qsTrId("settings_need_assistance_subtitle")
                }

                TapHandler {
                    onTapped: SettingsLinks.openSupportMail()
                }
            }

            PreferenceDestinationLink {
                id: about
                objectName: "entry_" + SettingsSection.About
                width: rows.width
                theme: root.theme
                selectionValue: root.split ? SettingsSection.About : -1
                selected: root.split && root.selection === SettingsSection.About
                onActivated: root.activated(SettingsSection.About)

                PreferenceView {
                    width: parent.width
                    anchors.verticalCenter: parent.verticalCenter
                    theme: root.theme
                    namedIcon: "aboutIcon"
                    uiImageImplementation: false
                    title: qsTrId("settings_about")
                }
            }

            AppVersionFooter {
                width: rows.width
                theme: root.theme
            }
        }
    }
}
