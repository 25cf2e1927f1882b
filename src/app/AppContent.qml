import QtQuick
import Cirranel.Core
import Cirranel.App
import Cirranel.Home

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

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            switch (contents.content) {
            case AppContentModel.Home:
                return homeComponent
            case AppContentModel.OnBoarding:
                return onBoardingComponent
            default:
                return splashComponent
            }
        }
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

    Component {
        id: onBoardingComponent
        OnBoardingView {
            objectName: "onBoarding"
            theme: root.theme
            locationProvider: root.locationProvider
            onCompleted: contents.completeOnboarding()
        }
    }

    Component {
        id: homeComponent
        Home {
            objectName: "home"
            theme: root.theme
            locationProvider: root.locationProvider
            Component.onCompleted: root.theme.setSystemColorScheme(root.colorScheme)
        }
    }

    onColorSchemeChanged: {
        if (contents.content === AppContentModel.Home)
            root.theme.setSystemColorScheme(root.colorScheme)
    }
}
