import QtQuick
import Cirranel.Core
import Cirranel.Settings

// The social links of the settings list: a caption and one round logo per network, in a row at
// the leading edge.
Column {
    id: root

    required property Theme theme
    property list<socialDetails> socials

    spacing: 10

    Text {
        text: qsTrId("settings_social_title")
        font: root.theme.typography.subtitle1
        color: root.theme.colors.secondaryText
    }

    Row {
        spacing: 18

        Repeater {
            model: root.socials

            delegate: PreferenceBackgroundImage {
                id: social
                required property socialDetails modelData
                objectName: "social_" + social.modelData.iconName
                theme: root.theme
                namedIcon: social.modelData.iconName
                iconSize: 30
                padding: 6

                TapHandler {
                    onTapped: SettingsLinks.open(social.modelData.url)
                }
            }
        }
    }
}
