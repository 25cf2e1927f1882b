import QtQuick
import Cirranel.Core
import Cirranel.Home

// One scrolling column of home cards: pull-to-refresh (when `pullToRefresh`), the card at its top
// reported as its scroll position, and a request to bring a card back to the top.
ListView {
    id: root

    required property Theme theme
    required property HomeContentState home
    required property SheetBinding sheet
    property int columnKind: 0
    /** -1 the single column, else the HomeScrollColumn this column is. */
    property int scrollColumn: -1
    property int sizeClass: SizeClass.Compact
    property real headerPadding: 0
    property bool pullToRefresh: true
    property int filter: HomeCardListModel.AllCards
    readonly property bool refreshing: pull.refreshing

    boundsBehavior: Flickable.DragOverBounds
    // Cards have view state of their own (expanded rows, chart animation): keep them all alive.
    // The window's first frame waits only for the cards in view; the rest are made after it.
    cacheBuffer: 0
    Connections {
        target: root.Window.window
        enabled: root.cacheBuffer === 0
        function onFrameSwapped() { root.cacheBuffer = 100000 }
    }
    reuseItems: false
    model: HomeCardListModel {
        id: cards
        source: root.home.viewModel
        filter: root.filter
    }
    delegate: HomeCardRow {
        theme: root.theme
        home: root.home
        sheet: root.sheet
        columnKind: root.columnKind
        sizeClass: root.sizeClass
        headerPadding: root.headerPadding
        scrollOffset: root.contentY - root.originY + root.topMargin
    }

    /** Scrolls so that @p sectionId is at the top; a card no longer listed keeps the position. */
    function showSection(sectionId: int): void {
        const row = cards.rowOf(sectionId)
        if (row >= 0)
            root.positionViewAtIndex(row, ListView.Beginning)
    }

    // A column made by a change of layout opens at the card that was in view (carried by the state).
    Component.onCompleted: Qt.callLater(function() {
        if (!root)
            return
        root.showSection(root.scrollColumn < 0 ? root.home.compactScrollSection
                         : (root.scrollColumn === 1 ? root.home.secondaryScrollSection : root.home.primaryScrollSection))
    })

    onContentYChanged: {
        const row = root.indexAt(10, root.contentY + root.topMargin + 1)
        root.home.reportScrollSection(root.scrollColumn, cards.sectionAt(row))
    }
    onMovementStarted: {
        if (root.scrollColumn >= 0)
            root.home.activeScrollColumn = root.scrollColumn
    }

    QtObject {
        id: pull
        property bool refreshing: false
        readonly property real distance: -(root.contentY - root.originY + root.topMargin)
    }
    onDragEnded: {
        if (root.pullToRefresh && pull.distance > 80 && !pull.refreshing) {
            pull.refreshing = true
            root.home.pullToRefresh()
        }
    }
    Connections {
        target: root.home
        function onRefreshed(): void { pull.refreshing = false }
    }

    // The pull indicator above the first card.
    Text {
        objectName: "pullIndicator"
        parent: root
        visible: root.pullToRefresh && (pull.refreshing || pull.distance > 10)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        z: 10000
        text: pull.refreshing ? qsTrId("home_refreshing") : (pull.distance > 80 ? qsTrId("home_release_to_refresh") : qsTrId("home_pull_to_refresh"))
        textFormat: Text.PlainText
        font: root.theme.typography.caption
        color: root.theme.colors.secondaryText
    }
}
