import QtQuick
import Cirranel.Core
import Cirranel.Home

// The first card of the home list: the condition's looping illustration with the temperature, the
// place and the summary over it, and the city and settings buttons. With the card style it shrinks
// to half its height and pins to the top while the list scrolls up.
Item {
    id: root

    required property Theme theme
    required property WeatherAnimationModel model
    required property SheetBinding sectionOpened
    property WeatherAnimationState state: null
    property int sizeClass: SizeClass.Compact
    property edgeInsets safeAreaInsets: SafeAreaInsets.value
    property real iconSize: 35
    property real aspectRatio: 4 / 3
    property bool collapsesOnScroll: true
    property bool showsNavigationButtons: true
    property bool extendsBehindStatusBar: false
    property real navigationTrailingInset: 0
    property real shadowRadius: 3
    property real shadowX: 0
    property real shadowY: 2
    /** Top of the card in the list's own coordinates (negative once scrolled past). */
    property real minY: 0

    readonly property bool isCard: root.theme.themeStyle === ThemeChoices.ThemeStyle.card
    readonly property real fullHeight: root.width / root.aspectRatio
    readonly property bool collapses: root.isCard && root.collapsesOnScroll
    readonly property real lift: root.collapses && root.minY < 0 ? -root.minY : 0
    readonly property real visibleHeight: root.collapses
        ? Math.min(root.fullHeight, Math.max(root.fullHeight / 2, root.fullHeight + root.minY)) : root.fullHeight
    readonly property real progress: root.collapses ? 1 - (root.visibleHeight - root.fullHeight / 2) / (root.fullHeight / 2) : 0
    readonly property real textTop: root.isCard ? (root.extendsBehindStatusBar ? root.safeAreaInsets.top : 0)
                                                : root.safeAreaInsets.top
    readonly property bool buttonsShown: root.showsNavigationButtons
        && (root.sizeClass === SizeClass.Compact || (root.sizeClass === SizeClass.Regular && !root.isCard))
    readonly property real radius: root.isCard ? root.theme.values.weatherCardRadius : 10

    implicitHeight: root.fullHeight

    // Covers the status-bar strip while the list is scrolled under it.
    RoundCorner {
        objectName: "headerBackdrop"
        y: root.lift - (root.lift !== 0 ? root.safeAreaInsets.top : 0)
        width: root.width
        height: root.visibleHeight + (root.lift !== 0 ? root.safeAreaInsets.top : 0)
        cornerRadius: root.theme.values.weatherCardRadius
        maskedCorners: ComponentHelpers.BottomLeft | ComponentHelpers.BottomRight
        fillColor: root.theme.colors.background
        strokeColor: "transparent"
    }

    // The accent glow under the card (card style).
    Rectangle {
        visible: root.isCard
        x: 0
        y: root.lift + (root.sizeClass === SizeClass.Compact ? 6 : 10)
        width: root.width
        height: root.visibleHeight
        radius: root.radius
        color: root.theme.colors.primaryAccent
        opacity: root.sizeClass === SizeClass.Compact ? 0.25 : 0.4
    }

    Item {
        id: card
        objectName: "headerCard"
        y: root.lift
        width: root.width
        height: root.visibleHeight

        // Drawn rounded by the surface itself, so the clip holds with any scene-graph backend.
        PlayerWithPlaceholder {
            id: player
            anchors.fill: parent
            animationUrl: root.theme.animationUrl
            placeholderUrl: root.theme.animationImageUrl
            isPlaying: root.model ? root.model.isPlayingAnimation : false
            cornerRadius: root.radius
            roundedCorners: root.isCard && root.extendsBehindStatusBar
                            ? (ComponentHelpers.BottomLeft | ComponentHelpers.BottomRight) : ComponentHelpers.AllCorners
        }

        // While the card collapses the picture blurs, by up to 5 points at half height. The
        // software scene graph has no shader effects, so the blur is the picture reduced to an
        // eighth in three halving steps (each averages two by two pixels) and drawn back up
        // smoothed, faded in with the progress. Nothing is rendered while the card is at rest.
        Item {
            id: blur
            objectName: "headerBlur"
            readonly property bool active: root.progress > 0
            anchors.fill: parent
            visible: active
            opacity: Math.min(1, root.progress)

            ShaderEffectSource {
                id: half
                sourceItem: blur.active ? player : null
                textureSize: Qt.size(Math.max(1, Math.ceil(player.width / 2)), Math.max(1, Math.ceil(player.height / 2)))
                smooth: true
                visible: false
                width: player.width
                height: player.height
            }
            ShaderEffectSource {
                id: quarter
                sourceItem: blur.active ? half : null
                textureSize: Qt.size(Math.max(1, Math.ceil(player.width / 4)), Math.max(1, Math.ceil(player.height / 4)))
                smooth: true
                visible: false
                width: player.width
                height: player.height
            }
            ShaderEffectSource {
                sourceItem: blur.active ? quarter : null
                anchors.fill: parent
                textureSize: Qt.size(Math.max(1, Math.ceil(player.width / 8)), Math.max(1, Math.ceil(player.height / 8)))
                smooth: true
            }
        }

        Item {
            id: texts
            objectName: "headerTexts"
            anchors.fill: parent
            anchors.topMargin: root.textTop + 20
            anchors.leftMargin: 16
            anchors.rightMargin: 16 + root.navigationTrailingInset

            Row {
                id: temperatureRow
                anchors.left: parent.left
                anchors.top: parent.top
                spacing: 0
                ShadowedText {
                    objectName: "temperatureText"
                    text: root.model ? root.model.temperature : ""
                    font: root.theme.typography.h1
                    shadowRadius: root.shadowRadius
                    shadowX: root.shadowX
                    shadowY: root.shadowY
                }
                ShadowedText {
                    objectName: "unitText"
                    text: root.model ? root.model.unit : ""
                    font: root.theme.typography.h5
                    shadowRadius: root.shadowRadius
                    shadowX: root.shadowX
                    shadowY: root.shadowY
                }
            }

            Row {
                objectName: "headerButtons"
                visible: root.buttonsShown
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: 15
                RoundIconButton {
                    objectName: "headerCityButton"
                    theme: root.theme
                    icon: root.theme.icons.citySearch
                    label: qsTrId("location")
                    iconSize: root.iconSize
                    onClicked: root.sectionOpened.open(SheetSections.CityManager)
                }
                RoundIconButton {
                    objectName: "headerSettingsButton"
                    theme: root.theme
                    icon: root.theme.icons.settings
                    label: qsTrId("settings")
                    iconSize: root.iconSize
                    onClicked: root.sectionOpened.open(SheetSections.Settings)
                }
            }

            Row {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: temperatureRow.bottom
                spacing: 6
                Rectangle {
                    objectName: "gpsMark"
                    visible: root.model ? root.model.isGpsLocation : false
                    anchors.verticalCenter: parent.verticalCenter
                    width: 25
                    height: 25
                    radius: 12.5
                    color: root.theme.colors.surface
                    TintedImage {
                        anchors.fill: parent
                        anchors.margins: 5
                        source: root.theme.icons.gpsPosition
                        tinted: root.theme.icons.isInfoIconTintend
                        color: root.theme.colors.secondaryText
                    }
                }
                ShadowedText {
                    objectName: "summaryText"
                    width: parent.width - (root.model && root.model.isGpsLocation ? 31 : 0)
                    text: root.model ? root.model.summary : ""
                    font: root.theme.typography.subtitle1
                    elide: Text.ElideRight
                    shadowRadius: root.shadowRadius
                    shadowX: root.shadowX
                    shadowY: root.shadowY
                }
            }
        }
    }
}
