import QtQuick
import Cirranel.Core
import Cirranel.Sections

// Every home card of the sections module over one sample forecast, as the feed lays them out.
Rectangle {
    id: root

    required property Theme theme
    required property todaySectionModel today
    required property dailySectionModel daily
    required property HourlySectionModel hourly
    required property aqiModel aqi
    required property severeAlertsModel alert
    property var alerts: []
    property bool expanded: false
    property int sizeClass: SizeClass.Compact
    property int dailyIndexExpanded: -1
    property bool alertExpanded: root.expanded
    property bool aqiExpanded: root.expanded
    property bool todayExpanded: root.expanded
    property int todayToggles: 0
    property int aqiToggles: 0
    property int alertToggles: 0
    property int retries: 0
    // The feed's side padding, as the home screen gives it in both styles.
    readonly property real margin: root.theme.values.weatherContentHorizontalPadding

    SheetBinding { id: sheet; objectName: "sheet" }
    readonly property SheetBinding sheetBinding: sheet

    width: 390
    height: cards.implicitHeight + 32
    color: root.theme.colors.background

    Column {
        id: cards
        x: root.margin
        y: 16
        width: root.width - 2 * root.margin
        spacing: 16

        WeatherAlertHome {
            objectName: "alertCard"
            width: parent.width
            theme: root.theme
            model: root.alert
            sectionOpened: sheet
            isExpanded: root.alertExpanded
            onToggleRequested: { root.alertToggles++; root.alertExpanded = !root.alertExpanded }
        }
        TodayDetailsSection {
            objectName: "todayCard"
            width: parent.width
            theme: root.theme
            model: root.today
            sizeClass: root.sizeClass
            isExpanded: root.todayExpanded
            onToggleRequested: { root.todayToggles++; root.todayExpanded = !root.todayExpanded }
        }
        HourlySection {
            objectName: "hourlyCard"
            width: parent.width
            theme: root.theme
            model: root.hourly
            compensatePadding: root.margin
        }
        AQISection {
            objectName: "aqiCard"
            width: parent.width
            theme: root.theme
            model: root.aqi
            isExpanded: root.aqiExpanded
            onToggleRequested: { root.aqiToggles++; root.aqiExpanded = !root.aqiExpanded }
        }
        DailySection {
            objectName: "dailyCard"
            width: parent.width
            theme: root.theme
            model: root.daily
            dailyIndexExpanded: root.dailyIndexExpanded
            onDailyIndexExpandedRequested: (index) => root.dailyIndexExpanded = index
        }
        CurrentWeatherProviderSection {
            objectName: "providerCard"
            x: 8
            theme: root.theme
            iconName: "WeatherProviders/dwd"
            poweredText: "Powered by DWD"
        }
    }
}
