import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The about page: the terms of use, then the privacy policy, each opening its page.
Rectangle {
    id: root

    required property Theme theme
    readonly property string title: qsTrId("settings_about")

    color: root.theme.colors.background

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: 0

            Repeater {
                model: [
                    { name: "termsOfUse", title: qsTrId("terms_of_use"), subtitle: "", url: SettingsLinks.termsOfUseUrl },
                    { name: "privacyPolicy", title: qsTrId("privacy_policy_title"),
                      subtitle: qsTrId("privacy_policy_subtitle"), url: SettingsLinks.privacyPolicyUrl }
                ]

                delegate: Item {
                    id: entry
                    required property var modelData
                    objectName: entry.modelData.name
                    Layout.fillWidth: true
                    implicitHeight: row.implicitHeight + 32

                    BasePreference {
                        id: row
                        x: 16
                        y: 16
                        width: parent.width - 32
                        theme: root.theme
                        title: entry.modelData.title
                        subtitle: entry.modelData.subtitle
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        x: 16
                        width: parent.width - 32
                        height: 1
                        color: root.theme.colors.outline
                        opacity: 0.6
                    }

                    TapHandler {
                        onTapped: SettingsLinks.open(entry.modelData.url)
                    }
                }
            }
        }
    }
}
