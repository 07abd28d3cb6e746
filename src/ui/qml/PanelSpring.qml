import QtQuick

// A value that follows `target` like a damped spring (natural period 0.32 s, damping ratio 0.72),
// starting from wherever it is when the target changes.
Item {
    id: spring

    property real target: 0
    // Not bound to target: a binding would jump to the new target before the motion starts.
    property real value: 0
    property real from: 0
    property real t: 0

    Component.onCompleted: {
        value = target
        from = target
    }

    readonly property real omega: 2 * Math.PI / 0.32
    readonly property real zeta: 0.72
    readonly property real omegaD: omega * Math.sqrt(1 - zeta * zeta)

    width: 0
    height: 0
    visible: false

    function envelope(time) {
        return Math.exp(-zeta * omega * time)
                * (Math.cos(omegaD * time) + zeta * omega / omegaD * Math.sin(omegaD * time))
    }

    onTargetChanged: {
        from = value
        motion.restart()
    }
    onTChanged: value = target + (from - target) * envelope(t)

    NumberAnimation {
        id: motion
        target: spring
        property: "t"
        from: 0
        to: 1
        duration: 1000
    }
}
