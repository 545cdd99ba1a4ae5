import QtQuick 2.15

// The light palette.
Theme {
    sideMenu0: "#E1E1E1"
    sideMenu1: "#EBEBEB"
    sideMenu2: "#F8F8F8"
    background: "#FFFFFF"
    defaultGrey: "#D8D8D8"
    disabledGrey: Qt.rgba(216 / 255, 216 / 255, 216 / 255, 0.35)
    secondaryGrey: Qt.rgba(0 / 255, 0 / 255, 0 / 255, 0.45)
    backgroundGrey: "#FFFFFF"
    buttonLabelGrey: "#525252"
    buttonBorderGrey: "#E5E5E5"
    buttonBackgroundGrey: "#F5F5F5"
    mainSelected: "#E4003A"
    mainSelectedDarken: "#F8E7EB"
    mainSelectedHighlighted: "#F17F9C"
    mainSelectedDesaturated: "#B2002D"
    mainBlack: "#000000"
    selected: "#FFFFFF"
    gridGrey: "#D6D6D6"
    gridBackground: "#F5F5F5"
    itemGrey: "#808080"
    itemHover: "#8F8F8F"
    itemHover2: "#505050"
    hoverClicked: "#A00029"
    itemBackground: "#F8F8F8"
    itemBackgroundHovered: "#EEEEEE"
    itemBackgroundSelected: "#FFEEF2"
    itemBackgroundSelectedHovered: "#F3CED8"
    keyBackground: "#E1E1E1"
    listBackground: "#EBEBEB"
    slotBackground: "#FFFFFF"
    slotBackgroundHover: "#F8F8F8"
    slotBorder: "#B0B0B0"
    slotBorderHover: "#676767"
    warningBannerBackground: "#FFFAEB"
    warningBannerBorder: "#FDB022"
    warningBannerText: "#DC6803"

    deviceDropShadowVisible: false

    noDeviceSideBarPath: "qrc:/images/no_device_side_bar_light.png"
    colorTrinagleIcon: "qrc:/color_triangle.svg"
    loaderImagePath: "qrc:/loader/loader_red.png"
    hapticsHelpImageRoundPath: "qrc:/images/haptics_help_round_light.png"
    hapticsHelpImageSharpPath: "qrc:/images/haptics_help_sharp_light.png"
    hapticsHelpImageMousePath: "qrc:/images/haptics_help_mouse_light.png"
    socdHelpImageLeftPath: "qrc:/images/socd_help_left_light.svg"
    socdHelpImageRightPath: "qrc:/images/socd_help_right_light.svg"
    modtapViewImagePath: "qrc:/images/modtap_view_light.webp"
}
