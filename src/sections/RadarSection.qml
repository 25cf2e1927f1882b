import QtQuick

// The home radar card. Its map preview arrives with the radar screen; until then the card takes
// its model and draws nothing, so the home feed can already place it.
Item {
    id: root

    property QtObject model

    implicitHeight: 0
}
