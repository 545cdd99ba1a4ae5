import QtQuick 2.15

// A rounded card's fill and frame painted as one path. Qt Quick's software
// renderer draws a Rectangle's rounded corners as pieces of their own, which
// in a window scaled down land a device pixel off the edges at some
// positions: corners left open, or square. A painted path keeps the frame
// whole.
Canvas {
    id: root

    property real radius: 0
    property color color: "transparent"
    property real borderWidth: 1
    property color borderColor: "transparent"

    onPaint: {
        const context = getContext("2d")
        context.reset()
        // The line runs half its width inside the box.
        const inset = borderWidth / 2
        const corner = Math.max(0, Math.min(radius, width / 2, height / 2) - inset)
        context.beginPath()
        context.roundedRect(inset, inset, width - borderWidth, height - borderWidth, corner, corner)
        context.fillStyle = color
        context.fill()
        if (borderWidth > 0) {
            context.lineWidth = borderWidth
            context.strokeStyle = borderColor
            context.stroke()
        }
    }

    onRadiusChanged: requestPaint()
    onColorChanged: requestPaint()
    onBorderWidthChanged: requestPaint()
    onBorderColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
}
