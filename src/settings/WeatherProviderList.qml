import QtQuick
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The provider cards, one per provider in list order, the current one marked.
ColumnLayout {
    id: root

    required property Theme theme
    property LocationProvider locationProvider: null
    property var providers: []
    property var currentProvider

    signal providerTapped(var provider)

    spacing: 10

    Repeater {
        model: root.providers

        delegate: WeatherProviderCard {
            id: card
            required property var modelData
            objectName: "providerCard_" + card.modelData.id
            Layout.fillWidth: true
            theme: root.theme
            locationProvider: root.locationProvider
            weatherProvider: card.modelData
            isSelected: !!root.currentProvider && card.modelData.id === root.currentProvider.id
                        && card.modelData.name === root.currentProvider.name
                        && card.modelData.poweredText === root.currentProvider.poweredText
            onTapped: root.providerTapped(card.modelData)
        }
    }
}
