import QtQuick 2.15

// The dark palette.
Theme {
    sideMenu0: "#1F1F1F"
    sideMenu1: "#2A2A2A"
    sideMenu2: "#343434"
    background: "#3D3D3D"
    defaultGrey: "#676767"
    disabledGrey: Qt.rgba(128 / 255, 128 / 255, 128 / 255, 0.5)
    secondaryGrey: Qt.rgba(255 / 255, 255 / 255, 255 / 255, 0.35)
    backgroundGrey: "#292929"
    buttonLabelGrey: "#A3A3A3"
    buttonBorderGrey: "#525252"
    buttonBackgroundGrey: "#292929"
    mainSelected: "#E4003A"
    mainSelectedDarken: "#29030C"
    mainSelectedHighlighted: "#F17F9C"
    mainSelectedDesaturated: "#B2002D"
    mainBlack: "#FFFFFF"
    selected: "#FFFFFF"
    gridGrey: "#424242"
    gridBackground: "#525252"
    itemGrey: "#B0B0B0"
    itemHover: "#8F8F8F"
    itemHover2: "#EEEEEE"
    hoverClicked: "#A00029"
    itemBackground: "#676767"
    itemBackgroundHovered: "#808080"
    itemBackgroundSelected: "#480013"
    itemBackgroundSelectedHovered: "#63001B"
    keyBackground: "#505050"
    listBackground: "#505050"
    slotBackground: "#2A2A2A"
    slotBackgroundHover: "#343434"
    slotBorder: "#676767"
    slotBorderHover: "#B0B0B0"
    warningBannerBackground: "#4E1D09"
    warningBannerBorder: "#FDB022"
    warningBannerText: "#FDB022"

    deviceDropShadowVisible: true

    noDeviceSideBarPath: "qrc:/images/no_device_side_bar_dark.png"
    colorTrinagleIcon: "qrc:/color_triangle_white.svg"
    loaderImagePath: "qrc:/loader/loader_red.png"
    hapticsHelpImageRoundPath: "qrc:/images/haptics_help_round_dark.png"
    hapticsHelpImageSharpPath: "qrc:/images/haptics_help_sharp_dark.png"
    hapticsHelpImageMousePath: "qrc:/images/haptics_help_mouse_dark.png"
    socdHelpImageLeftPath: "qrc:/images/socd_help_left_dark.svg"
    socdHelpImageRightPath: "qrc:/images/socd_help_right_dark.svg"
    modtapViewImagePath: "qrc:/images/modtap_view_dark.webp"
}
