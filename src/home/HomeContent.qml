import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Home
import Cirranel.Sections
import Cirranel.Settings
import Cirranel.Radar.Screen

// The home screen for the rest of the run: the card feed in one column or two, the toolbar, the
// sheets and full-screen covers, and the triggers that keep the list current.
Item {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    readonly property alias state: homeState
    readonly property alias viewModel: homeState.viewModel
    readonly property edgeInsets safeAreaInsets: SafeAreaInsets.value

    // Layout from the window and the display's reserved regions.
    readonly property int sizeClass: SizeClass.forWidth(root.width)
    readonly property bool hasDivision: DisplayRegions.divisionCount > 0
    readonly property bool portrait: root.width < root.height
    readonly property bool cameraAtTrailingSide: DisplayRegions.occlusionCount > 0
                                                 && DisplayRegions.hasTrailingOcclusion(root.width) ? root.portrait : false
    readonly property bool singleColumn: root.sizeClass === SizeClass.Compact || (root.portrait && root.hasDivision)
    readonly property bool isCardStyle: root.theme.themeStyle === ThemeChoices.ThemeStyle.card

    readonly property real topPadding: root.isCardStyle && !(homeState.isDuoInnerDisplay && homeState.usesSingleColumn)
                                       ? 20 : -root.safeAreaInsets.top
    readonly property real contentHorizontalPadding: !root.isCardStyle ? 0
        : (homeState.isDuoInnerDisplay && homeState.usesSingleColumn ? 0 : root.theme.values.weatherContentHorizontalPadding)
    readonly property real columnHorizontalPadding: root.isCardStyle ? root.theme.values.weatherContentHorizontalPadding : 8

    HomeContentState {
        id: homeState
        theme: root.theme
        locationProvider: root.locationProvider
        isDuoInnerDisplay: root.hasDivision
        usesSingleColumn: root.singleColumn
        outerCameraInset: root.cameraAtTrailingSide && !root.hasDivision ? root.safeAreaInsets.trailing : 0
    }

    onSizeClassChanged: homeState.carryScrollPosition(root.sizeClass === SizeClass.Compact)

    Rectangle {
        anchors.fill: parent
        color: root.theme.colors.background
    }

    Item {
        id: body
        anchors.fill: parent
        anchors.bottomMargin: root.hasDivision ? 0 : 0
        opacity: homeState.visibleOnStart ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.OutCubic } }

        Loader {
            id: layout
            anchors.fill: parent
            sourceComponent: root.singleColumn ? singleLayout : twoColumns
        }
    }

    Component {
        id: singleLayout
        Item {
            property alias single: list
            HomeColumnList {
                id: list
                objectName: "singleColumn"
                anchors.fill: parent
                theme: root.theme
                home: homeState
                sheet: homeState.primarySheetBinding
                columnKind: 0
                scrollColumn: -1
                sizeClass: root.singleColumn ? SizeClass.Compact : root.sizeClass
                headerPadding: root.contentHorizontalPadding
                topMargin: root.topPadding
                bottomMargin: homeState.isDuoInnerDisplay ? 0 : root.safeAreaInsets.bottom
                filter: HomeCardListModel.AllCards
            }
        }
    }

    Component {
        id: twoColumns
        FoldAwareHomeColumns {
            property Item single: null
            primary: Component {
                HomeColumnList {
                    objectName: "primaryList"
                    theme: root.theme
                    home: homeState
                    sheet: homeState.primarySheetBinding
                    columnKind: 1
                    scrollColumn: HomeScrollColumn.Primary
                    sizeClass: root.sizeClass
                    headerPadding: root.columnHorizontalPadding
                    topMargin: root.isCardStyle ? 20 : 0
                    leftMargin: root.isCardStyle ? 12 : 0
                    rightMargin: root.isCardStyle ? 12 : 0
                    filter: HomeCardListModel.PrimaryColumn
                }
            }
            secondary: Component {
                Item {
                    id: second
                    readonly property bool empty: homeState.viewModel.cardCount === 0
                    readonly property real side: root.isCardStyle && !homeState.isDuoInnerDisplay ? 12 : 0
                    ExpandedToolBar {
                        id: toolbar
                        objectName: "expandedToolBar"
                        visible: !second.empty && root.isCardStyle
                        x: second.side + root.theme.values.weatherContentHorizontalPadding
                        y: 20
                        z: 9999
                        width: second.width - 2 * x
                        theme: root.theme
                        sectionOpened: homeState.secondarySheetBinding
                        iconSize: 35
                    }
                    HomeColumnList {
                        objectName: "secondaryList"
                        visible: !second.empty
                        x: second.side
                        y: root.isCardStyle ? toolbar.y + toolbar.height + 15 : 0
                        width: second.width - 2 * second.side
                        height: second.height - y
                        clip: true
                        theme: root.theme
                        home: homeState
                        sheet: homeState.secondarySheetBinding
                        columnKind: 2
                        scrollColumn: HomeScrollColumn.Secondary
                        sizeClass: root.sizeClass
                        pullToRefresh: false
                        filter: HomeCardListModel.SecondaryColumn
                    }
                }
            }
        }
    }

    // The sheet and the full-screen cover; both build their screen with sheetScreen.
    HomeSheetPresentation {
        id: sheet
        objectName: "homeSheet"
        parent: Overlay.overlay
        window: root
        theme: root.theme
        compact: root.sizeClass !== SizeClass.Regular
        column: homeState.sheetColumn
        visible: homeState.sheetOpened !== SheetSections.None
        onClosed: homeState.sheetOpened = SheetSections.None
        contentItem: Loader {
            active: sheet.visible
            sourceComponent: root.sheetScreen(homeState.sheetOpened, false)
        }
    }

    HomeSheetPresentation {
        id: cover
        objectName: "homeCover"
        parent: Overlay.overlay
        window: root
        theme: root.theme
        fullScreen: true
        visible: homeState.fullScreenDestination !== SheetSections.None
        onClosed: homeState.fullScreenDestination = SheetSections.None
        contentItem: Loader {
            active: cover.visible
            sourceComponent: root.sheetScreen(homeState.fullScreenDestination, true)
        }
    }

    function sheetScreen(section: int, isFullScreen: bool): Component {
        switch (section) {
        case SheetSections.Settings:
            return isFullScreen ? settingsSplit : settingsSheet
        case SheetSections.CityManager:
            return isFullScreen ? cityManagerCover : cityManagerSheet
        case SheetSections.Alerts:
            return isFullScreen ? alertsCover : alertsSheet
        case SheetSections.Radar:
            return isFullScreen ? radarCover : radarSheet
        }
        return null
    }

    Component {
        id: settingsSplit
        SettingsPreferencesView {
            objectName: "settingsScreen"
            theme: root.theme
            locationProvider: root.locationProvider
            usesSplitNavigation: true
            onClose: function() { homeState.fullScreenPresentation.close() }
        }
    }
    Component {
        id: settingsSheet
        SheetNavigationViewContainer {
            theme: root.theme
            sheetOpened: homeState.sheetPresentation
            title: qsTrId("settings")
            SettingsPreferencesView {
                objectName: "settingsScreen"
                anchors.fill: parent
                theme: root.theme
                locationProvider: root.locationProvider
            }
        }
    }
    component CityManagerScreen: SheetNavigationViewContainer {
        id: cityFrame
        theme: root.theme
        title: qsTrId("location")
        CityManagerView {
            objectName: "cityManagerScreen"
            anchors.fill: parent
            theme: root.theme
            locationProvider: root.locationProvider
            sectionOpened: cityFrame.sheetOpened
        }
    }
    Component { id: cityManagerSheet; CityManagerScreen { sheetOpened: homeState.sheetPresentation } }
    Component { id: cityManagerCover; CityManagerScreen { sheetOpened: homeState.fullScreenPresentation } }

    component AlertsScreen: SheetNavigationViewContainer {
        theme: root.theme
        title: qsTrId("weather_alerts")
        SevereAlertsView {
            objectName: "alertsScreen"
            anchors.fill: parent
            theme: root.theme
            // The alerts of the last good refresh as they are when the sheet opens.
            Component.onCompleted: models = homeState.viewModel.alertsModels
        }
    }
    Component { id: alertsSheet; AlertsScreen { sheetOpened: homeState.sheetPresentation } }
    Component { id: alertsCover; AlertsScreen { sheetOpened: homeState.fullScreenPresentation } }

    component RadarScreen: SheetNavigationViewContainer {
        id: radarFrame
        theme: root.theme
        title: ""
        RadarView {
            objectName: "radarScreen"
            anchors.fill: parent
            theme: root.theme
            sectionOpened: radarFrame.sheetOpened
            Component.onCompleted: {
                // The place at the moment the screen is built; a placeholder (-1, 0, 0) without one.
                const here = root.locationProvider && root.locationProvider.hasCurrentLocation
                    ? root.locationProvider.currentLocation : homeState.placeholderLocation()
                location = here
                regionLatitude = here.latitude
                regionLongitude = here.longitude
                cameraRequest = homeState.newUuid()
                liveMinute = Math.floor(Date.now() / 60000)
            }
        }
    }
    Component { id: radarSheet; RadarScreen { sheetOpened: homeState.sheetPresentation } }
    Component { id: radarCover; RadarScreen { sheetOpened: homeState.fullScreenPresentation } }

    Connections {
        target: Qt.application
        function onStateChanged(): void { homeState.scenePhaseChanged(Qt.application.state === Qt.ApplicationActive) }
    }

    Component.onCompleted: {
        homeState.appear()
        // The first appearance in the foreground: a shown but unfocused desktop window counts too.
        homeState.scenePhaseChanged(Qt.application.state === Qt.ApplicationActive
                                  || Qt.application.state === Qt.ApplicationInactive)
    }
}
