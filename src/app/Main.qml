import QtQuick
import Cirranel.Core
import Cirranel.App

// The one window of the program. The application object hands in the theme and the location
// provider, which every screen below receives from here.
Window {
    id: window

    required property Cirranel app
    required property SystemColorScheme systemColorScheme

    width: 430
    height: 900
    minimumWidth: 320
    minimumHeight: 560
    visible: true
    title: "Cirranel"
    color: window.app.theme.colors.background

    AppContent {
        id: content
        objectName: "appContent"
        anchors.fill: parent
        theme: window.app.theme
        locationProvider: window.app.locationProvider
        systemColorScheme: window.systemColorScheme.scheme
    }

    LocationPermissionDialog {
        objectName: "locationPermissionDialog"
        theme: window.app.theme
    }
}
