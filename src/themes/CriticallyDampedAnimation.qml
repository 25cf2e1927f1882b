import QtQuick

// The motion of a critically damped spring with a 0.5 s response, from rest: no overshoot, 98 %
// of the way after 0.5 s, settled after 0.55 s. Use it in a Behavior.
NumberAnimation {
    duration: 550
    easing.type: Easing.BezierSpline
    // Fitted to 1 - (1 + wt) e^(-wt) with w = 2 pi / 0.5 s.
    easing.bezierCurve: [0.1, 0.35, 0.22, 1.0, 1.0, 1.0]
}
