pragma Singleton
import QtQuick

// The one spring of the home cards: critically damped (no overshoot) with a response of 0.5 s,
// as an easing curve fitted to 1 − (1 + ωt)·e^(−ωt) over the time it takes to settle.
QtObject {
    readonly property int duration: 730
    readonly property var curve: [0.253, 0.411, 0.086, 1.081, 1, 1]
}
