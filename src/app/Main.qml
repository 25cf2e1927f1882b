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

    // The permission dialog (and with it the controls it is built from) is loaded by address the
    // first time a request waits for an answer, so none of it is compiled before the first frame.
    // It stays loaded afterwards and opens and closes by itself.
    Loader {
        id: permissionDialog
        anchors.fill: parent
        Connections {
            target: LocationPermissionPrompt
            enabled: permissionDialog.source.toString() === ""
            function onPendingChanged() { permissionDialog.load() }
        }
        Component.onCompleted: load()
        function load() {
            if (LocationPermissionPrompt.pending && permissionDialog.source.toString() === "")
                permissionDialog.setSource("qrc:/qt/qml/Cirranel/Core/LocationPermissionDialog.qml",
                                           {objectName: "locationPermissionDialog", theme: window.app.theme})
        }
    }
}
