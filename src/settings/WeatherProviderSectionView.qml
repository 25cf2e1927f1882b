import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Data

// The provider list page: a tap reports the choice and makes it current, without animation.
Rectangle {
    id: root

    required property Theme theme
    property LocationProvider locationProvider: null
    required property WeatherProviderModel model

    color: root.theme.colors.background

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: list.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        WeatherProviderList {
            id: list
            x: 16
            y: 16
            width: parent.width - 32
            theme: root.theme
            locationProvider: root.locationProvider
            providers: root.model.freeWeatherProviders
            currentProvider: root.model.currentProvider
            onProviderTapped: provider => WeatherProviderChoice.choose(root.model, provider)
        }
    }
}
