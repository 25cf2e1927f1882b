import QtQuick

// A list that draws no scrolling background of its own, so that whatever lies behind it (for
// example a suggestion panel) shows through. Use it in place of a plain ListView.
ListView {
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightFollowsCurrentItem: false
    highlight: null
    currentIndex: -1
}
