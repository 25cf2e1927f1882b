import QtQuick
import Cirranel.Core

Item {
    id: root
    width: 200
    height: 200

    readonly property real offsetReported: reader.ScrollViewOffsetKey.reported
    readonly property real outerTop: outside.SafeAreaInsets.value.top
    readonly property real innerTop: inner.SafeAreaInsets.value.top
    readonly property real innerBottom: inner.SafeAreaInsets.value.bottom
    readonly property real overriddenTop: overridden.SafeAreaInsets.value.top
    property size readSize: Qt.size(-1, -1)
    property int readCount: 0
    property rect readFrame: Qt.rect(-1, -1, -1, -1)

    Item {
        id: reader
        Item { ScrollViewOffsetKey.value: 10 }
        Item { Item { ScrollViewOffsetKey.value: 5 } }
        Item { }
    }

    Item { id: outside }

    Item {
        x: 30
        y: 40
        width: 50
        height: 20
        Item {
            x: 5
            width: 40
            height: 10
            ReadFrame {
                space: root
                onFrameRead: (frame) => root.readFrame = frame
            }
        }
    }

    Item {
        width: 120
        height: 80
        LocalSafeArea {
            windowInsets: ComponentHelpers.edgeInsets(10, 0, 20, 0)
            Item {
                Item { id: inner }
                Item {
                    SafeAreaInsets.value: ComponentHelpers.edgeInsets(3, 0, 0, 0)
                    Item { id: overridden }
                }
            }
            ReadSize {
                onSizeRead: (size) => { root.readSize = size; root.readCount += 1 }
            }
        }
    }
}
