import QtQuick
import Cirranel.Core
import Cirranel.App

// The window's content: the splash screen while start-up decides where to go, onboarding on the
// first start, and the home screen from then on. The switches are immediate and never go back.
Item {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    /** The device's colour scheme as the platform reports it. */
    property int systemColorScheme: ThemeChoices.ColorScheme.light

    /** The scheme the screens are drawn in: the theme's colour mode forces one, `system` follows the device. */
    readonly property int colorScheme: {
        switch (root.theme.colorMode) {
        case ThemeChoices.ThemeColorMode.dark:
            return ThemeChoices.ColorScheme.dark
        case ThemeChoices.ThemeColorMode.light:
            return ThemeChoices.ColorScheme.light
        default:
            return root.systemColorScheme
        }
    }
    readonly property alias content: contents.content
    readonly property Item currentScreen: loader.item

    AppContentModel {
        id: contents
        // The splash stays while the saved-places store is opened off the GUI thread.
        storesReady: root.locationProvider ? root.locationProvider.storeReady : true
    }

    // Home and onboarding are loaded by address when they are due, so that their types (the whole
    // card feed, the radar, the players) are not compiled before the splash's first frame.
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: splashComponent
        onLoaded: {
            if (contents.content === AppContentModel.Home)
                root.theme.setSystemColorScheme(root.colorScheme)
        }
    }

    function showContent() {
        switch (contents.content) {
        case AppContentModel.Home:
            loader.setSource("qrc:/qt/qml/Cirranel/Home/Home.qml",
                             {objectName: "home", theme: root.theme, locationProvider: root.locationProvider})
            break
        case AppContentModel.OnBoarding:
            loader.setSource("qrc:/qt/qml/Cirranel/App/OnBoardingView.qml",
                             {objectName: "onBoarding", theme: root.theme, locationProvider: root.locationProvider})
            break
        default:
            loader.sourceComponent = splashComponent
        }
    }

    Connections {
        target: contents
        function onContentChanged() { root.showContent() }
    }

    Connections {
        target: loader.item
        ignoreUnknownSignals: true
        // Onboarding's end.
        function onCompleted() { contents.completeOnboarding() }
    }

    Component {
        id: splashComponent
        SplashScreenView {
            objectName: "splashScreen"
            theme: root.theme
            appIconName: "AppIcon_splash"
            // The splash's one task: once it is on screen, read the flag and move on.
            onShown: contents.chooseStartScreen()
        }
    }

    onColorSchemeChanged: {
        if (contents.content === AppContentModel.Home)
            root.theme.setSystemColorScheme(root.colorScheme)
    }
}
