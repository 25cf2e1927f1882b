import QtQuick
import Cirranel.Themes

// What the theme screen reads of the catalogue.
Item {
    readonly property int count: ThemeFinder.themePreviews.length
    readonly property string firstPath: count > 0 ? ThemeFinder.themePreviews[0].relativePath : ""
    readonly property string firstName: count > 0 ? ThemeFinder.themePreviews[0].name : ""
    readonly property bool hasOcean: ThemeFinder.contains("Themes/Ocean")
    property alias rows: list.count

    ListView {
        id: list
        width: 100
        height: 1000
        model: ThemePreviewModel {}
        delegate: Item {
            required property string name
            required property string relativePath
            width: 10
            height: 10
        }
    }
}
