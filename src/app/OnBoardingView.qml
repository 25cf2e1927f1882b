import QtQuick
import Cirranel.Core
import Cirranel.App

// The onboarding screen: the feature page, then the location page, in one centred column. Always
// drawn light, whatever the theme's colour mode.
Rectangle {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider

    /** The flow is done: the location step raised the page index to 2 or more. */
    signal completed()

    property bool isKeyboardShown: false
    readonly property OnBoardingModel model: onBoardingModel
    readonly property int sizeClass: root.width < 600 ? OnBoardingModel.Compact : OnBoardingModel.Regular

    color: "#F8F9FC"

    OnBoardingModel {
        id: onBoardingModel
        onCompletionRequested: root.completed()
    }

    Rectangle {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width * onBoardingModel.widthFraction(root.sizeClass, root.width, root.height)
        height: root.height
        color: "white"

        Loader {
            id: pageLoader
            anchors.fill: parent
            sourceComponent: onBoardingModel.currentPageIndex === 0 ? featureComponent : locationComponent
            onLoaded: {
                pageLoader.item.opacity = 0
                fadeIn.restart()
            }
        }

        NumberAnimation {
            id: fadeIn
            target: pageLoader.item
            property: "opacity"
            to: 1
            duration: 500
            easing.type: Easing.OutCubic
        }
    }

    Component {
        id: featureComponent
        Flickable {
            objectName: "featurePageScroller"
            contentWidth: width
            contentHeight: Math.max(height, featurePage.implicitHeight)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            OnBoardingFeaturePage {
                id: featurePage
                objectName: "featurePage"
                width: parent.width
                height: Math.max(parent.height, implicitHeight)
                theme: root.theme
                model: onBoardingModel
            }
        }
    }

    Component {
        id: locationComponent
        OnBoardingLocationPage {
            objectName: "locationPage"
            theme: root.theme
            locationProvider: root.locationProvider
            model: onBoardingModel
            sizeClass: root.sizeClass
            onKeyboardShownChanged: root.isKeyboardShown = keyboardShown
        }
    }
}
