import QtQuick
import Cirranel.Core
import Cirranel.Home

// The home screen's root: it holds the home content for the rest of the run.
Item {
    id: root

    required property Theme theme
    required property LocationProvider locationProvider
    readonly property alias content: content
    /** True once the full card list is shown (the error card counts, so that a run can end). */
    readonly property bool ready: content.viewModel.cardCount >= 6
                                  || (content.viewModel.cardCount === 1 && !content.viewModel.isFirstTimeOpen)

    HomeContent {
        id: content
        anchors.fill: parent
        theme: root.theme
        locationProvider: root.locationProvider
    }
}
