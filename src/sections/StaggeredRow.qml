import QtQuick
import Cirranel.Sections

// A row that enters by growing from `transition.scale` and fading in after its delay, and leaves
// the same way in reverse after its own delay (or at once). Hidden rows take no room; a leaving
// row keeps its room until it has gone, unless `keepsRoomWhileLeaving` is off.
Item {
    id: root

    property bool shown: true
    /** From SectionHelpers.staggeredTransition. */
    property var transition: ({ appearDelay: 0, disappearDelay: -1, scale: 1 })
    /** Off: the row gives up its room as soon as it is hidden and fades out where it was. */
    property bool keepsRoomWhileLeaving: true
    default property alias content: holder.data

    visible: root.shown || leave.running
    // The content's offset from the top (a row's own gap) is part of its room.
    implicitHeight: (root.keepsRoomWhileLeaving ? root.visible : root.shown && root.visible)
                    ? Math.max(0, holder.childrenRect.y) + holder.childrenRect.height : 0
    height: implicitHeight

    onShownChanged: {
        if (root.shown) {
            leave.stop()
            enter.restart()
        } else if (root.transition.disappearDelay >= 0) {
            enter.stop()
            leave.restart()
        }
    }

    Item {
        id: holder
        width: root.width
        height: Math.max(0, childrenRect.y) + childrenRect.height
        transformOrigin: Item.Center
    }

    SequentialAnimation {
        id: enter
        ScriptAction { script: { holder.opacity = 0; holder.scale = root.transition.scale } }
        PauseAnimation { duration: root.transition.appearDelay }
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 1; duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve }
            NumberAnimation { target: holder; property: "scale"; to: 1; duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve }
        }
    }
    SequentialAnimation {
        id: leave
        PauseAnimation { duration: Math.max(0, root.transition.disappearDelay) }
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 0; duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve }
            NumberAnimation { target: holder; property: "scale"; to: root.transition.scale; duration: CardMotion.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: CardMotion.curve }
        }
        ScriptAction { script: { holder.opacity = 1; holder.scale = 1 } }
    }
}
