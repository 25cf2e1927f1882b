import QtQuick
import Cirranel.Core

Rectangle {
    width: 60
    height: 30
    color: "white"
    property alias off: off
    property alias on: on
    RadioButton { id: off; x: 5; y: 6; color: "#0000ff"; isSelected: false }
    RadioButton { id: on; x: 35; y: 6; color: "#0000ff"; isSelected: true }
}
