import QtQuick
import Cirranel.Core
import Cirranel.Settings
import Cirranel.Themes

// The theme screen: a live miniature of the home screen over the controls for every part of the
// look (style, colour mode, dark background, theme, dynamic colours, icon set). Every control
// writes straight into the theme, which stores the choice and recolours every screen at once;
// nothing is written until the user acts.
Rectangle {
    id: root

    required property Theme theme
    /** The horizontal size class; by default from the page's own width. */
    property int sizeClass: SizeClass.forWidth(root.width)
    /** The navigation title the container shows. */
    readonly property string title: qsTrId("settings_themes")
    readonly property alias selector: selectorModel
    readonly property bool sideBySide: content.width >= 190 + 24 + 150

    color: root.theme.colors.background

    ThemeSelectorModel {
        id: selectorModel
        theme: root.theme
    }

    NavigationTextColor {
        color: root.theme.colors.primaryText
    }

    component Header: Text {
        textFormat: Text.PlainText
        font: root.theme.typography.subtitle1
        color: root.theme.colors.primaryAccent
    }

    Flickable {
        id: page
        objectName: "themePage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: page.width

            // The miniature, fading out over its last 44 points.
            Item {
                width: parent.width
                height: preview.height + 32 + 16
                clip: true
                Preview {
                    id: preview
                    objectName: "themePreview"
                    y: 32
                    width: Math.min(parent.width, implicitWidth)
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: implicitHeight
                    theme: root.theme
                    themeStyle: root.theme.themeStyle
                    sizeClass: root.sizeClass
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    width: parent.width
                    height: 44
                    gradient: Gradient {
                        GradientStop { position: 0.0; color: Qt.alpha(root.theme.colors.background, 0) }
                        GradientStop { position: 1.0; color: root.theme.colors.background }
                    }
                }
            }

            Item { width: 1; height: 15 }

            Column {
                id: styleBlock
                x: 15
                width: parent.width - 30
                spacing: 8
                bottomPadding: 25
                Header { text: qsTrId("style") }
                SingleChoiceSelection {
                    objectName: "styleSelector"
                    width: parent.width
                    theme: root.theme
                    values: selectorModel.themeStyles
                    selected: root.theme.themeStyle
                    label: (value) => ThemeViews.styleLabel(value)
                    animation: 200
                    onChosen: (value) => selectorModel.changeStyle(value)
                }
            }

            // Colour mode and dark background side by side when 190 + 24 + 150 fit, else stacked.
            Item {
                id: content
                objectName: "modeBlock"
                x: 15
                width: parent.width - 30
                height: (root.sideBySide ? Math.max(modeColumn.height, darkColumn.height)
                                         : modeColumn.height + 24 + darkColumn.height) + 25

                Column {
                    id: modeColumn
                    objectName: "colorModeColumn"
                    width: root.sideBySide ? content.width - 24 - darkColumn.width : content.width
                    spacing: 16
                    Header { text: qsTrId("color_mode") }
                    ColorModePicker {
                        objectName: "colorModePicker"
                        width: parent.width
                        theme: root.theme
                        colorModes: selectorModel.colorModes
                        selectedColorMode: root.theme.colorMode
                        onChosen: (mode) => root.theme.colorMode = mode
                    }
                }

                Column {
                    id: darkColumn
                    objectName: "darkBackgroundColumn"
                    x: root.sideBySide ? content.width - width : 0
                    y: root.sideBySide ? 0 : modeColumn.height + 24
                    width: root.sideBySide ? Math.max(150, Math.min(4 * 44 + 3 * 8, content.width - 24 - 190)) : content.width
                    spacing: 16
                    Header { text: qsTrId("dark_background_title") }
                    DarkbackgroundColorPicker {
                        objectName: "darkBackgroundPicker"
                        width: parent.width
                        theme: root.theme
                        currentSelection: root.theme.darkBackground
                        darkBackgroundPreviews: selectorModel.darkBackgroundPreviews
                        isActive: selectorModel.isDarkBackgroundSelectable
                        onChosen: (background) => root.theme.darkBackground = background
                    }
                }
            }

            Column {
                x: 15
                width: parent.width - 30
                spacing: 20

                Header { text: qsTrId("illustrations") }

                ListView {
                    id: catalogue
                    objectName: "themeCatalogue"
                    property bool scrolledToSelection: false
                    x: -15
                    width: parent.width + 30
                    // As tall as the cards (their height comes from their content).
                    height: catalogue.contentItem.childrenRect.height
                    orientation: ListView.Horizontal
                    spacing: 8
                    leftMargin: 15
                    rightMargin: 15
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: ThemePreviewModel {}
                    delegate: ThemePreviewCard {
                        required property int index
                        required property var model
                        objectName: "themeCard" + index
                        name: model.name
                        previewUrl: model.previewUrl
                        hasAuthor: model.hasAuthor
                        authorName: model.authorName
                        authorUrl: model.authorUrl
                        relativePath: model.relativePath
                        width: 160
                        height: implicitHeight
                        theme: root.theme
                        onTapped: selectorModel.pickTheme(ThemeFinder.themePreviews[index])
                    }

                    // Once, when the row first shows: centre the card of the theme in use.
                    function scrollToSelection(): void {
                        if (catalogue.scrolledToSelection || catalogue.width <= 0 || catalogue.count === 0)
                            return
                        catalogue.scrolledToSelection = true
                        const previews = ThemeFinder.themePreviews
                        for (let i = 0; i < previews.length; ++i) {
                            if (previews[i].relativePath === root.theme.folder) {
                                catalogue.positionViewAtIndex(i, ListView.Center)
                                return
                            }
                        }
                    }
                    onWidthChanged: catalogue.scrollToSelection()
                    onCountChanged: catalogue.scrollToSelection()
                    Component.onCompleted: catalogue.scrollToSelection()
                }

                // Dynamic colours.
                Item {
                    objectName: "dynamicColorsRow"
                    width: parent.width
                    height: Math.max(45, texts.implicitHeight)

                    TintedImage {
                        id: dynamicIcon
                        width: 45
                        height: 45
                        anchors.verticalCenter: parent.verticalCenter
                        source: root.theme.icons.settingsTheme
                        tinted: true
                        color: root.theme.colors.primaryText
                    }
                    Column {
                        id: texts
                        anchors.left: dynamicIcon.right
                        anchors.leftMargin: 8
                        anchors.right: toggle.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: qsTrId("dynamic_colors_title")
                            textFormat: Text.PlainText
                            font: root.theme.typography.subtitle1
                            color: root.theme.colors.primaryText
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: qsTrId("dynamic_colors_subtitle")
                            textFormat: Text.PlainText
                            font: root.theme.typography.body2
                            color: root.theme.colors.secondaryText
                        }
                    }
                    Rectangle {
                        id: toggle
                        objectName: "dynamicColorsSwitch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 51
                        height: 31
                        radius: 15.5
                        color: root.theme.dynamicColors ? root.theme.colors.primaryAccent : Qt.alpha(root.theme.colors.secondaryText, 0.3)
                        Accessible.role: Accessible.CheckBox
                        Accessible.name: qsTrId("dynamic_colors_title")
                        Accessible.checked: root.theme.dynamicColors
                        Rectangle {
                            width: 27
                            height: 27
                            radius: 13.5
                            y: 2
                            x: root.theme.dynamicColors ? parent.width - width - 2 : 2
                            color: "white"
                            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
                        }
                    }
                    TapHandler {
                        onTapped: root.theme.dynamicColors = !root.theme.dynamicColors
                    }
                }

                Header { text: qsTrId("icon_style_title") }

                IconPicker {
                    objectName: "iconPicker"
                    width: parent.width
                    theme: root.theme
                    sizeClass: root.sizeClass
                    selected: root.theme.iconsPalette
                    onChosen: (palette) => root.theme.iconsPalette = palette
                }
            }
        }
    }
}
