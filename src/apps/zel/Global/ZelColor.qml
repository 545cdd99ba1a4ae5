pragma Singleton
import QtQuick 2.15
import "."

// The palette in use. Every role follows the light or the dark palette,
// whichever the stored theme name resolves to, so changing the name repaints
// the whole interface at once.
//
// The stored name lives in the settings (SettingsAccessor.currentTheme) and the
// desktop's preference comes from ThemeSetting. Both are services of the
// "Settings" module; the main window hands them over:
//     ZelColor.settingsAccessor = SettingsAccessor
//     ZelColor.themeSetting = ThemeSetting
Theme {
    id: root

    // Anything with a writable `currentTheme`; null until the window sets it.
    property QtObject settingsAccessor: null
    // Anything with `getSystemTheme()` returning a ThemeSetting.SystemTheme value.
    property QtObject themeSetting: null

    // The values of ThemeSetting.SystemTheme.
    readonly property int systemThemeLight: 0
    readonly property int systemThemeDark: 1

    readonly property string storedThemeName: {
        const stored = settingsAccessor ? settingsAccessor.currentTheme : undefined
        return stored ? String(stored) : ThemeNames.defaultTheme
    }
    // "light" or "dark". The desktop's preference is read whenever the stored
    // name is evaluated; a change of it alone is not watched.
    readonly property string resolvedThemeName: resolveThemeName(storedThemeName)

    readonly property Theme palette: resolvedThemeName === ThemeNames.dark ? darkPalette : lightPalette
    readonly property Theme darkPalette: DarkTheme {}
    readonly property Theme lightPalette: LightTheme {}

    function resolveThemeName(name) {
        if (name === ThemeNames.system)
            return systemThemeName()
        if (name === ThemeNames.light || name === ThemeNames.dark)
            return name
        // Only a hand-edited settings file gets here.
        console.warn("Unknown theme name:", name, "- using the light palette")
        return ThemeNames.light
    }

    function systemThemeName() {
        const value = themeSetting ? themeSetting.getSystemTheme() : systemThemeLight
        if (value === systemThemeLight)
            return ThemeNames.light
        if (value === systemThemeDark)
            return ThemeNames.dark
        console.error("Unhandled system theme enum:", value)
        return ThemeNames.light
    }

    // The settings file holds the choice from the first start on.
    function storeDefaultThemeIfEmpty() {
        if (settingsAccessor && !settingsAccessor.currentTheme)
            settingsAccessor.currentTheme = ThemeNames.defaultTheme
    }

    onSettingsAccessorChanged: storeDefaultThemeIfEmpty()
    Component.onCompleted: storeDefaultThemeIfEmpty()

    sideMenu0: palette.sideMenu0
    sideMenu1: palette.sideMenu1
    sideMenu2: palette.sideMenu2
    background: palette.background
    defaultGrey: palette.defaultGrey
    disabledGrey: palette.disabledGrey
    secondaryGrey: palette.secondaryGrey
    backgroundGrey: palette.backgroundGrey
    buttonLabelGrey: palette.buttonLabelGrey
    buttonBorderGrey: palette.buttonBorderGrey
    buttonBackgroundGrey: palette.buttonBackgroundGrey
    mainSelected: palette.mainSelected
    mainSelectedDarken: palette.mainSelectedDarken
    mainSelectedHighlighted: palette.mainSelectedHighlighted
    mainSelectedDesaturated: palette.mainSelectedDesaturated
    mainBlack: palette.mainBlack
    selected: palette.selected
    gridGrey: palette.gridGrey
    gridBackground: palette.gridBackground
    itemGrey: palette.itemGrey
    itemHover: palette.itemHover
    itemHover2: palette.itemHover2
    hoverClicked: palette.hoverClicked
    itemBackground: palette.itemBackground
    itemBackgroundHovered: palette.itemBackgroundHovered
    itemBackgroundSelected: palette.itemBackgroundSelected
    itemBackgroundSelectedHovered: palette.itemBackgroundSelectedHovered
    keyBackground: palette.keyBackground
    listBackground: palette.listBackground
    slotBackground: palette.slotBackground
    slotBackgroundHover: palette.slotBackgroundHover
    slotBorder: palette.slotBorder
    slotBorderHover: palette.slotBorderHover
    warningBannerBackground: palette.warningBannerBackground
    warningBannerBorder: palette.warningBannerBorder
    warningBannerText: palette.warningBannerText
    deviceDropShadowVisible: palette.deviceDropShadowVisible
    noDeviceSideBarPath: palette.noDeviceSideBarPath
    colorTrinagleIcon: palette.colorTrinagleIcon
    loaderImagePath: palette.loaderImagePath
    hapticsHelpImageRoundPath: palette.hapticsHelpImageRoundPath
    hapticsHelpImageSharpPath: palette.hapticsHelpImageSharpPath
    hapticsHelpImageMousePath: palette.hapticsHelpImageMousePath
    socdHelpImageLeftPath: palette.socdHelpImageLeftPath
    socdHelpImageRightPath: palette.socdHelpImageRightPath
    modtapViewImagePath: palette.modtapViewImagePath
}
