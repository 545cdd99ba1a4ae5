import QtQuick 2.15
import UtilsQt 1.0

// A picture painted in one colour: the pictures are drawn in a single colour
// and take the palette's colour for the state of their control. Tinted on the
// CPU once per colour and size, so it looks the same with every renderer and
// needs no layer of its own.
PictureItem {
    id: root

    color: "white"
}
