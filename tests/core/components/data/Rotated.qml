import QtQuick
import Cirranel.Core

Row {
    property alias quarter: quarter
    property alias none: none
    Rotated {
        id: quarter
        angle: 90
        Rectangle { width: 100; height: 20; color: "teal" }
    }
    Rotated {
        id: none
        angle: 0
        Rectangle { implicitWidth: 100.4; implicitHeight: 20.2; color: "orange" }
    }
}
