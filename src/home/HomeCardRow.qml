import QtQuick
import Cirranel.Core
import Cirranel.Home
import Cirranel.Sections

// One row of a home column: the card's view chosen by its section, its padding and the gap below.
// Section numbers follow HomeSectionId: 0 header, 1 alert, 2 today, 3 daily, 4 hourly, 5 air
// quality, 6 radar, 7 provider, 8 error.
Item {
    id: root

    required property int sectionId
    required property var card
    required property Theme theme
    required property HomeContentState home
    required property SheetBinding sheet
    /** 0 the single column, 1 the first of two, 2 the second. */
    property int columnKind: 0
    property int sizeClass: SizeClass.Compact
    property real headerPadding: 0
    /** The list's scroll offset, for the header's collapse. */
    property real scrollOffset: 0

    readonly property bool isHeader: root.sectionId === 0
    readonly property bool isError: root.sectionId === 8
    readonly property bool isCardStyle: root.theme.themeStyle === ThemeChoices.ThemeStyle.card
    readonly property bool known: root.columnKind === 2 ? [3, 4, 7].indexOf(root.sectionId) >= 0 : root.sectionId >= 0 && root.sectionId <= 8
    readonly property real padding: root.columnKind === 2 || root.isError || !root.known ? 0
                                   : (root.isHeader ? root.headerPadding : root.theme.values.weatherContentHorizontalPadding)
    readonly property real gap: !root.known || root.isError ? 0 : (root.isHeader ? 25 : 15)

    width: ListView.view ? ListView.view.width : implicitWidth
    height: root.known ? loader.height + root.gap : 0
    z: root.isHeader ? 9999 : 0
    // Expanding a card (or the header's loading) moves the cards below with a critically damped ease.
    Behavior on height {
        enabled: root.home.animatesLayout
        NumberAnimation { duration: 500; easing.type: Easing.OutCubic }
    }

    Loader {
        id: loader
        objectName: "card_" + root.sectionId
        x: root.padding
        width: root.width - 2 * root.padding
        active: root.known
        sourceComponent: {
            switch (root.sectionId) {
            case 0: return header
            case 1: return alertCard
            case 2: return todayCard
            case 3: return dailyCard
            case 4: return hourlyCard
            case 5: return aqiCard
            case 6: return radarCard
            case 7: return providerCard
            case 8: return errorCard
            }
            return null
        }
    }

    Component {
        id: header
        WeatherAnimation {
            theme: root.theme
            model: root.card
            sectionOpened: root.sheet
            state: root.home.weatherAnimationState
            sizeClass: root.sizeClass
            iconSize: 35
            aspectRatio: root.columnKind === 0 && root.home.isDuoInnerDisplay ? 16 / 9 : 4 / 3
            collapsesOnScroll: root.columnKind === 0 ? !root.home.isDuoInnerDisplay : true
            showsNavigationButtons: root.columnKind === 0 ? true : !root.isCardStyle
            extendsBehindStatusBar: root.columnKind === 0 ? root.home.isDuoInnerDisplay : false
            navigationTrailingInset: root.columnKind === 0 ? root.home.outerCameraInset : 0
            shadowRadius: 3
            shadowX: 0
            shadowY: 2
            minY: -root.scrollOffset
        }
    }

    Component {
        id: alertCard
        WeatherAlertHome {
            objectName: "alertCard"
            theme: root.theme
            model: root.card
            sectionOpened: root.sheet
            isExpanded: root.home.viewModel.isAlertExpanded
            onToggleRequested: root.home.viewModel.isAlertExpanded = !root.home.viewModel.isAlertExpanded
        }
    }

    Component {
        id: todayCard
        TodayDetailsSection {
            theme: root.theme
            model: root.card
            sizeClass: root.sizeClass
            isExpanded: root.home.viewModel.isTodayExpanded
            onToggleRequested: root.home.viewModel.isTodayExpanded = !root.home.viewModel.isTodayExpanded
        }
    }

    Component {
        id: dailyCard
        DailySection {
            theme: root.theme
            model: root.card
            dailyIndexExpanded: root.home.viewModel.dailyIndexExpanded
            onDailyIndexExpandedRequested: function(index) { root.home.viewModel.dailyIndexExpanded = index }
        }
    }

    Component {
        id: hourlyCard
        HourlySection {
            theme: root.theme
            model: root.card
            compensatePadding: root.columnKind !== 2 && !root.isCardStyle ? root.theme.values.weatherContentHorizontalPadding : 0
        }
    }

    Component {
        id: aqiCard
        AQISection {
            theme: root.theme
            model: root.card
            isExpanded: root.home.viewModel.isAQIExpanded
            onToggleRequested: root.home.viewModel.isAQIExpanded = !root.home.viewModel.isAQIExpanded
        }
    }

    // The radar card is loaded by address: its map and positioning types are read only when the card
    // is made, which is after home's first frame (the card sits below the window).
    Component {
        id: radarCard
        Loader {
            Component.onCompleted: setSource("qrc:/qt/qml/Cirranel/Sections/RadarSection.qml",
                                             {theme: root.theme, model: root.card, sectionOpened: root.sheet})
            onLoaded: {
                item.theme = Qt.binding(() => root.theme)
                item.model = Qt.binding(() => root.card)
                item.sectionOpened = Qt.binding(() => root.sheet)
            }
        }
    }

    Component {
        id: providerCard
        CurrentWeatherProviderSection {
            theme: root.theme
            iconName: root.card ? root.card.iconName : ""
            poweredText: root.card ? root.card.poweredText : ""
        }
    }

    Component {
        id: errorCard
        ErrorSection {
            objectName: "errorCard"
            theme: root.theme
            sectionOpened: root.sheet
            onRetryTapped: root.home.retry()
        }
    }
}
