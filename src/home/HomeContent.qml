import QtQuick
import Cirranel.Core
import Cirranel.Home
import Cirranel.Sections
import Cirranel.Settings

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

    // The sheet, the full-screen cover and their screens (settings, places, alerts, radar) are read
    // once home's first frame is on screen and made between frames, so that none of them is
    // compiled before that frame; a sheet opening earlier makes them at once.
    AfterFirstFrame {
        id: homeDrawn
        window: root.Window.window
        onPassedChanged: sheets.load()
    }
    Loader {
        id: sheets
        readonly property bool wanted: homeState.sheetOpened !== SheetSections.None
                                       || homeState.fullScreenDestination !== SheetSections.None
        asynchronous: !sheets.wanted
        onWantedChanged: sheets.load()
        Component.onCompleted: sheets.load()
        function load(): void {
            if ((sheets.wanted || homeDrawn.passed) && sheets.source.toString() === "")
                sheets.setSource("qrc:/qt/qml/Cirranel/Home/HomeSheets.qml", {content: root})
        }
    }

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
