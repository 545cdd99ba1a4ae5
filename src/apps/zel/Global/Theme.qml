import QtQuick 2.15

// One value per role of the interface's palette. DarkTheme and LightTheme fill
// them in; ZelColor follows whichever of the two is in use.
QtObject {
    property color sideMenu0
    property color sideMenu1
    property color sideMenu2
    property color background
    property color defaultGrey
    property color disabledGrey
    property color secondaryGrey
    property color backgroundGrey
    property color buttonLabelGrey
    property color buttonBorderGrey
    property color buttonBackgroundGrey
    property color mainSelected
    property color mainSelectedDarken
    property color mainSelectedHighlighted
    property color mainSelectedDesaturated
    property color mainBlack
    property color selected
    property color gridGrey
    property color gridBackground
    property color itemGrey
    property color itemHover
    property color itemHover2
    property color hoverClicked
    property color itemBackground
    property color itemBackgroundHovered
    property color itemBackgroundSelected
    property color itemBackgroundSelectedHovered
    property color keyBackground
    property color listBackground
    property color slotBackground
    property color slotBackgroundHover
    property color slotBorder
    property color slotBorderHover
    property color warningBannerBackground
    property color warningBannerBorder
    property color warningBannerText

    property bool deviceDropShadowVisible

    property string noDeviceSideBarPath
    property string colorTrinagleIcon
    property string loaderImagePath
    property string hapticsHelpImageRoundPath
    property string hapticsHelpImageSharpPath
    property string hapticsHelpImageMousePath
    property string socdHelpImageLeftPath
    property string socdHelpImageRightPath
    property string modtapViewImagePath
}
