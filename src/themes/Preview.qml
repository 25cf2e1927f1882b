import QtQuick
import Cirranel.Core
import Cirranel.Themes

// The live miniature of the home screen for a style: the card miniature or the classic one. A
// change of style cross-fades the two with a critically damped spring.
Item {
    id: root

    required property Theme theme
    property int themeStyle: ThemeChoices.ThemeStyle.card
    property int sizeClass: SizeClass.None

    readonly property bool isCard: root.themeStyle === ThemeChoices.ThemeStyle.card

    implicitWidth: Math.max(card.implicitWidth, classic.implicitWidth) + 30
    implicitHeight: (root.isCard ? card.implicitHeight : classic.implicitHeight)
    // Only a change of style springs the height; the first layout and a new width take it at once.
    Behavior on implicitHeight { enabled: styleSpring.running; CriticallyDampedAnimation {} }

    property bool completed: false
    Component.onCompleted: root.completed = true
    onIsCardChanged: {
        if (root.completed)
            styleSpring.restart()
    }

    Timer {
        id: styleSpring
        interval: 600
    }

    MiniAppPreview {
        id: card
        objectName: "miniCard"
        x: 15
        width: root.width - 30
        theme: root.theme
        sizeClass: root.sizeClass
        opacity: root.isCard ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { CriticallyDampedAnimation {} }
    }

    MiniAppClassicPreview {
        id: classic
        objectName: "miniClassic"
        x: 15
        width: root.width - 30
        theme: root.theme
        sizeClass: root.sizeClass
        opacity: root.isCard ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { CriticallyDampedAnimation {} }
    }
}
