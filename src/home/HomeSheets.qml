import QtQuick
import QtQuick.Controls
import Cirranel.Core
import Cirranel.Home
import Cirranel.Sections
import Cirranel.Settings
import Cirranel.Radar.Screen

// Home's sheet and full-screen cover with the screens they show. Home reads this file once its
// first frame is on screen (or when a sheet opens before that) and keeps it from then on. The
// one-column settings sheet is made ahead, between frames, and kept hidden until it opens; once
// it closed, or the two-column settings screen closed (whose choices it would not show), the next
// one is made the same way.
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
        contentItem: Item {
            id: sheetContent
            Loader {
                anchors.fill: parent
                active: sheet.visible && !preparedSettings.showing
                sourceComponent: sheets.sheetScreen(sheets.content.state.sheetOpened, false)
            }
        }
    }

    // The settings sheet made ahead. It waits in the window, at the sheet's size, drawn at no
    // opacity and taking no input, so that showing it lays nothing out again and its scene-graph
    // nodes are made while it waits (the opening only paints it); while the sheet shows it, it is
    // the sheet's content.
    Loader {
        id: preparedSettings
        objectName: "preparedSettingsSheet"
        readonly property bool showing: sheet.visible && sheets.content.state.sheetOpened === SheetSections.Settings
        parent: preparedSettings.showing ? sheetContent : sheets
        width: sheet.width
        height: sheet.height
        opacity: preparedSettings.showing ? 1 : 0
        enabled: preparedSettings.showing
        // Made between frames; opening the sheet before it is done finishes it at once.
        asynchronous: !preparedSettings.showing
        sourceComponent: settingsSheet
        onShowingChanged: {
            if (!preparedSettings.showing)
                sheets.prepareSettingsSheet()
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
            readonly property bool showsSettings: cover.visible
                                                  && sheets.content.state.fullScreenDestination === SheetSections.Settings
            active: cover.visible
            sourceComponent: sheets.sheetScreen(sheets.content.state.fullScreenDestination, true)
            onShowsSettingsChanged: {
                if (!showsSettings)
                    sheets.prepareSettingsSheet()
            }
        }
    }

    /** A new settings sheet, made between frames, for the next opening. */
    function prepareSettingsSheet(): void {
        preparedSettings.active = false
        preparedSettings.active = true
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
