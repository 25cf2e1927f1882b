import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Home
import Cirranel.Sections
import Cirranel.Settings
import Cirranel.Radar.Screen

// Home's sheet and full-screen cover with the screens they show. Home reads this file the first
// time either opens and keeps it from then on.
Item {
    id: sheets

    required property HomeContent content

    // The sheet and the full-screen cover; both build their screen with sheetScreen.
    HomeSheetPresentation {
        id: sheet
        objectName: "homeSheet"
        parent: Overlay.overlay
        window: sheets.content
        theme: sheets.content.theme
        compact: sheets.content.sizeClass !== SizeClass.Regular
        column: sheets.content.state.sheetColumn
        visible: sheets.content.state.sheetOpened !== SheetSections.None
        onClosed: sheets.content.state.sheetOpened = SheetSections.None
        contentItem: Loader {
            active: sheet.visible
            sourceComponent: sheets.sheetScreen(sheets.content.state.sheetOpened, false)
        }
    }

    HomeSheetPresentation {
        id: cover
        objectName: "homeCover"
        parent: Overlay.overlay
        window: sheets.content
        theme: sheets.content.theme
        fullScreen: true
        visible: sheets.content.state.fullScreenDestination !== SheetSections.None
        onClosed: sheets.content.state.fullScreenDestination = SheetSections.None
        contentItem: Loader {
            active: cover.visible
            sourceComponent: sheets.sheetScreen(sheets.content.state.fullScreenDestination, true)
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
            theme: sheets.content.theme
            locationProvider: sheets.content.locationProvider
            usesSplitNavigation: true
            onClose: function() { sheets.content.state.fullScreenPresentation.close() }
        }
    }
    Component {
        id: settingsSheet
        SheetNavigationViewContainer {
            theme: sheets.content.theme
            sheetOpened: sheets.content.state.sheetPresentation
            title: qsTrId("settings")
            SettingsPreferencesView {
                objectName: "settingsScreen"
                anchors.fill: parent
                theme: sheets.content.theme
                locationProvider: sheets.content.locationProvider
            }
        }
    }
    component CityManagerScreen: SheetNavigationViewContainer {
        id: cityFrame
        theme: sheets.content.theme
        title: qsTrId("location")
        CityManagerView {
            objectName: "cityManagerScreen"
            anchors.fill: parent
            theme: sheets.content.theme
            locationProvider: sheets.content.locationProvider
            sectionOpened: cityFrame.sheetOpened
        }
    }
    Component { id: cityManagerSheet; CityManagerScreen { sheetOpened: sheets.content.state.sheetPresentation } }
    Component { id: cityManagerCover; CityManagerScreen { sheetOpened: sheets.content.state.fullScreenPresentation } }

    component AlertsScreen: SheetNavigationViewContainer {
        theme: sheets.content.theme
        title: qsTrId("weather_alerts")
        SevereAlertsView {
            objectName: "alertsScreen"
            anchors.fill: parent
            theme: sheets.content.theme
            // The alerts of the last good refresh as they are when the sheet opens.
            Component.onCompleted: models = sheets.content.state.viewModel.alertsModels
        }
    }
    Component { id: alertsSheet; AlertsScreen { sheetOpened: sheets.content.state.sheetPresentation } }
    Component { id: alertsCover; AlertsScreen { sheetOpened: sheets.content.state.fullScreenPresentation } }

    component RadarScreen: SheetNavigationViewContainer {
        id: radarFrame
        theme: sheets.content.theme
        title: ""
        RadarView {
            objectName: "radarScreen"
            anchors.fill: parent
            theme: sheets.content.theme
            sectionOpened: radarFrame.sheetOpened
            Component.onCompleted: {
                // The place at the moment the screen is built; a placeholder (-1, 0, 0) without one.
                const here = sheets.content.locationProvider && sheets.content.locationProvider.hasCurrentLocation
                    ? sheets.content.locationProvider.currentLocation : sheets.content.state.placeholderLocation()
                location = here
                regionLatitude = here.latitude
                regionLongitude = here.longitude
                cameraRequest = sheets.content.state.newUuid()
                liveMinute = Math.floor(Date.now() / 60000)
            }
        }
    }
    Component { id: radarSheet; RadarScreen { sheetOpened: sheets.content.state.sheetPresentation } }
    Component { id: radarCover; RadarScreen { sheetOpened: sheets.content.state.fullScreenPresentation } }
}
