import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Cirranel.Core
import Cirranel.Settings

// The settings screen the home screen shows as a sheet. With `usesSplitNavigation` it shows the
// settings list as a sidebar beside the chosen page; otherwise it is the list alone, whose entries
// push their pages. The close button exists only when `onClose` is given (a function the screen
// calls to close itself). Every change of a unit, a general preference or the forecast provider
// asks the widgets to reload.
Rectangle {
    id: root

    required property Theme theme
    /** For the provider page's temperatures; without one the cards show none. */
    property LocationProvider locationProvider: null
    property bool usesSplitNavigation: false
    property var onClose: null

    /** The screen's models, made once for its lifetime. */
    readonly property SettingsModel model: SettingsModel {}
    property int selection: SettingsSection.General
    property int columnVisibility: ColumnVisibility.All
    property bool isPortraitLayout: false
    property bool reduceMotion: SettingsLayout.reduceMotion
    readonly property real leadingTrailingRowsPadding: 15
    readonly property real topBottomRowsPadding: 5
    /** Set by NavigationTextColor: the colour of the column titles. */
    property color navigationTitleColor: root.theme.colors.primaryText

    readonly property bool hasCloseButton: typeof root.onClose === "function"
    readonly property int animationMs: SettingsLayout.selectionAnimationMs(root.reduceMotion)
    readonly property real sidebarWidth: SettingsLayout.sidebarWidth(root.width, root.height, DisplayRegions.divisions,
                                                                     root.LayoutMirroring.enabled)

    color: root.theme.colors.background

    /** A sidebar entry was chosen: show its page; in portrait the page covers the sidebar. */
    function select(value: int) {
        if (!SettingsLayout.isSection(value))
            return
        root.selection = value
        if (root.isPortraitLayout)
            root.columnVisibility = ColumnVisibility.DetailOnly
    }

    function titleOf(section: int): string {
        switch (section) {
        case SettingsSection.Units: return qsTrId("settings_units")
        case SettingsSection.Provider: return qsTrId("settings_weather_provider")
        case SettingsSection.Themes: return qsTrId("settings_themes")
        case SettingsSection.Icons: return qsTrId("settings_app_icons")
        case SettingsSection.About: return qsTrId("settings_about")
        }
        return qsTrId("settings_general")
    }

    function pageOf(section: int): Component {
        switch (section) {
        case SettingsSection.Units: return unitsPage
        case SettingsSection.Provider: return providerPage
        case SettingsSection.Themes: return themesPage
        case SettingsSection.Icons: return iconsPage
        case SettingsSection.About: return aboutPage
        }
        return generalPage
    }

    function updateLayout() {
        if (!root.usesSplitNavigation || root.width <= 0 || root.height <= 0)
            return
        root.isPortraitLayout = root.width < root.height
        root.columnVisibility = SettingsLayout.columnsAfterTurn(root.isPortraitLayout, root.columnVisibility)
    }

    onWidthChanged: root.updateLayout()
    onHeightChanged: root.updateLayout()
    Component.onCompleted: root.updateLayout()

    // Widgets show these values: each change asks them to reload.
    Connections {
        target: root.model.unitModel
        function onTemperatureSelectedChanged() { WidgetCenter.reloadAllTimelines() }
        function onSpeedSelectedChanged() { WidgetCenter.reloadAllTimelines() }
        function onDistanceSelectedChanged() { WidgetCenter.reloadAllTimelines() }
        function onPressureSelectedChanged() { WidgetCenter.reloadAllTimelines() }
        function onPrecipitationselectedChanged() { WidgetCenter.reloadAllTimelines() }
    }
    Connections {
        target: root.model.generalModel
        function onHourFormatChanged() { WidgetCenter.reloadAllTimelines() }
        function onDateFormatChanged() { WidgetCenter.reloadAllTimelines() }
        function onRefreshIntervalChanged() { WidgetCenter.reloadAllTimelines() }
        function onAnimateIllustrationsChanged() { WidgetCenter.reloadAllTimelines() }
    }
    Connections {
        target: root.model.providerModel
        function onCurrentProviderChanged() { WidgetCenter.reloadAllTimelines() }
    }

    Component {
        id: generalPage
        GeneralPreferenceSection { theme: root.theme; model: root.model.generalModel }
    }
    Component {
        id: unitsPage
        UnitsPreferenceSection { theme: root.theme; model: root.model.unitModel }
    }
    Component {
        id: providerPage
        WeatherProviderSection {
            theme: root.theme
            locationProvider: root.locationProvider
            model: root.model.providerModel
        }
    }
    Component {
        id: themesPage
        ExternalPage {
            theme: root.theme
            source: "qrc:/qt/qml/Cirranel/Themes/ThemeSelectorView.qml"
            fallbackTitle: qsTrId("settings_themes")
        }
    }
    Component {
        id: iconsPage
        ExternalPage {
            theme: root.theme
            source: "qrc:/qt/qml/Cirranel/Themes/AppIconSelectionView.qml"
            fallbackTitle: qsTrId("settings_app_icons")
        }
    }
    Component {
        id: aboutPage
        AboutSection { theme: root.theme }
    }

    component ColumnHeader: Item {
        id: header
        property string title
        property bool showsBack: false
        property bool showsClose: false
        signal back()
        signal close()

        implicitHeight: 52

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 4

            NavigationViewCloseButton {
                objectName: "closeButton"
                visible: header.showsClose
                theme: root.theme
                onClicked: header.close()
            }

            Item {
                objectName: "backButton"
                visible: header.showsBack
                implicitWidth: 44
                implicitHeight: 44

                Rotated {
                    anchors.centerIn: parent
                    angle: -90
                    Arrow {
                        width: 16
                        height: 8
                        strokeColor: root.theme.colors.primaryAccent
                        lineWidth: 2
                    }
                }

                TapHandler {
                    onTapped: header.back()
                }
            }

            Text {
                objectName: "columnTitle"
                Layout.fillWidth: true
                text: header.title
                elide: Text.ElideRight
                horizontalAlignment: header.showsBack || header.showsClose ? Text.AlignLeft : Text.AlignHCenter
                font: root.theme.typography.h6
                color: root.navigationTitleColor
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: root.theme.colors.outline
            opacity: 0.5
        }
    }

    NavigationTextColor {
        color: root.theme.colors.primaryText
    }

    // Two columns: the list beside the chosen page.
    Component {
        id: splitLayout

        Item {
            id: split
            objectName: "splitLayout"

            Item {
                id: sidebar
                objectName: "sidebar"
                width: root.sidebarWidth
                height: parent.height
                x: root.columnVisibility === ColumnVisibility.All ? 0 : -width
                visible: x > -width

                Behavior on x {
                    NumberAnimation { duration: root.animationMs; easing.type: Easing.InOutQuad }
                }

                ColumnHeader {
                    id: sidebarHeader
                    width: parent.width
                    title: qsTrId("settings")
                    showsClose: root.hasCloseButton
                    onClose: root.onClose()
                }

                SettingsList {
                    anchors.top: sidebarHeader.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    theme: root.theme
                    split: true
                    selection: root.selection
                    leadingTrailingRowsPadding: root.leadingTrailingRowsPadding
                    topBottomRowsPadding: root.topBottomRowsPadding
                    onActivated: section => root.select(section)
                }

                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: root.theme.colors.outline
                }
            }

            Item {
                id: detail
                objectName: "detail"
                x: Math.max(0, sidebar.x + sidebar.width)
                width: parent.width - x
                height: parent.height
                clip: true

                ColumnHeader {
                    id: detailHeader
                    width: parent.width
                    title: root.titleOf(root.selection)
                    showsBack: root.columnVisibility === ColumnVisibility.DetailOnly
                    showsClose: root.hasCloseButton
                    onBack: root.columnVisibility = ColumnVisibility.All
                    onClose: root.onClose()
                }

                StackView {
                    id: pages
                    objectName: "detailPages"
                    anchors.top: detailHeader.bottom
                    anchors.bottom: parent.bottom
                    width: parent.width
                    initialItem: root.pageOf(root.selection)

                    property bool fadeOnly: false
                    replaceEnter: Transition {
                        ParallelAnimation {
                            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.animationMs; easing.type: Easing.InOutQuad }
                            NumberAnimation { property: "x"; from: pages.fadeOnly ? 0 : 16; to: 0; duration: root.animationMs; easing.type: Easing.InOutQuad }
                        }
                    }
                    replaceExit: Transition {
                        ParallelAnimation {
                            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.animationMs; easing.type: Easing.InOutQuad }
                            NumberAnimation { property: "x"; from: 0; to: pages.fadeOnly ? 0 : -8; duration: root.animationMs; easing.type: Easing.InOutQuad }
                        }
                    }

                    Connections {
                        target: root
                        function onSelectionChanged() {
                            pages.fadeOnly = SettingsLayout.fadeOnlyTransition(root.reduceMotion, root.selection)
                            pages.replace(null, root.pageOf(root.selection))
                        }
                    }
                }
            }
        }
    }

    // One column: the list, whose entries push their pages.
    Component {
        id: stackLayout

        Item {
            objectName: "stackLayout"

            // Made only while it has a button to show: the sheet's own bar titles the list.
            Loader {
                id: stackHeader
                width: parent.width
                active: stack.depth > 1 || root.hasCloseButton
                height: active && item ? item.implicitHeight : 0
                sourceComponent: ColumnHeader {
                    title: stack.depth > 1 && stack.currentItem && stack.currentItem.title !== undefined ? stack.currentItem.title : ""
                    showsBack: stack.depth > 1
                    showsClose: root.hasCloseButton
                    onBack: stack.pop()
                    onClose: root.onClose()
                }
            }

            StackView {
                id: stack
                objectName: "stackPages"
                anchors.top: stackHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width

                initialItem: SettingsList {
                    theme: root.theme
                    split: false
                    leadingTrailingRowsPadding: root.leadingTrailingRowsPadding
                    topBottomRowsPadding: root.topBottomRowsPadding
                    onActivated: section => stack.push(root.pageOf(section))
                }
            }
        }
    }

    Loader {
        id: layout
        anchors.fill: parent
        sourceComponent: root.usesSplitNavigation ? splitLayout : stackLayout
    }
}
