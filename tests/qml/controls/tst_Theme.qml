import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import "../fakes"

TestCase {
    id: testCase
    name: "Theme"

    readonly property int systemLight: 0
    readonly property int systemDark: 1

    FakeSettingsAccessor { id: settings }
    FakeThemeSetting { id: desktop }
    LightTheme { id: lightPalette }
    DarkTheme { id: darkPalette }

    function init() {
        ZelColor.settingsAccessor = null
        settings.currentTheme = undefined
        desktop.desktop.theme = systemLight
        ZelColor.themeSetting = desktop
    }

    function cleanup() {
        ZelColor.settingsAccessor = null
        ZelColor.themeSetting = null
    }

    // As at a start: the stored name is read and the desktop asked anew.
    function useStoredTheme(name) {
        settings.currentTheme = name
        ZelColor.themeSetting = null
        ZelColor.themeSetting = desktop
        ZelColor.settingsAccessor = settings
    }

    // Every role of the palette, read from a palette object.
    function roles(palette) {
        const names = []
        for (const key in palette) {
            if (key !== "objectName" && typeof palette[key] !== "function")
                names.push(key)
        }
        return names
    }

    function comparePalette(expected) {
        const names = roles(expected)
        verify(names.length >= 46, "palette roles: " + names.length)
        for (const name of names)
            compare(String(ZelColor[name]), String(expected[name]), name)
    }

    function test_firstStartStoresSystem() {
        useStoredTheme(undefined)
        compare(settings.currentTheme, ThemeNames.system)
        compare(ZelColor.resolvedThemeName, "light")
    }

    function test_storedChoiceIsKept() {
        useStoredTheme("dark")
        compare(settings.currentTheme, "dark")
    }

    function test_resolve_data() {
        return [
            { tag: "light", stored: "light", desktop: systemDark, expected: "light" },
            { tag: "dark", stored: "dark", desktop: systemLight, expected: "dark" },
            { tag: "system on a light desktop", stored: "system", desktop: systemLight, expected: "light" },
            { tag: "system on a dark desktop", stored: "system", desktop: systemDark, expected: "dark" },
        ]
    }

    function test_resolve(data) {
        desktop.desktop.theme = data.desktop
        useStoredTheme(data.stored)
        compare(ZelColor.resolvedThemeName, data.expected)
        comparePalette(data.expected === "dark" ? darkPalette : lightPalette)
    }

    function test_switchingRepaintsEveryRole() {
        useStoredTheme("light")
        comparePalette(lightPalette)
        settings.currentTheme = "dark"
        compare(ZelColor.resolvedThemeName, "dark")
        comparePalette(darkPalette)
        settings.currentTheme = "light"
        comparePalette(lightPalette)
    }

    function test_palettesDifferWhereTheyShould() {
        compare(String(darkPalette.background), "#3d3d3d")
        compare(String(lightPalette.background), "#ffffff")
        compare(darkPalette.deviceDropShadowVisible, true)
        compare(lightPalette.deviceDropShadowVisible, false)
        verify(Math.abs(darkPalette.disabledGrey.a - 0.5) < 0.01)
        verify(Math.abs(lightPalette.secondaryGrey.a - 0.45) < 0.01)
        compare(darkPalette.colorTrinagleIcon, "qrc:/color_triangle_white.svg")
    }

    function test_unhandledSystemValueGivesLight() {
        desktop.desktop.theme = 7
        useStoredTheme("system")
        compare(ZelColor.resolvedThemeName, "light")
        comparePalette(lightPalette)
    }

    // The desktop is asked when the stored name is evaluated, not watched.
    function test_systemThemeIsReadNotWatched() {
        useStoredTheme("system")
        compare(ZelColor.resolvedThemeName, "light")
        desktop.desktop.theme = systemDark
        wait(0)
        compare(ZelColor.resolvedThemeName, "light")
        settings.currentTheme = "light"
        settings.currentTheme = "system"
        compare(ZelColor.resolvedThemeName, "dark")
    }

    function test_unknownStoredNameFallsBackToLight() {
        ignoreWarning(/Unknown theme name: blue/)
        useStoredTheme("blue")
        compare(ZelColor.resolvedThemeName, "light")
        comparePalette(lightPalette)
    }

    function test_withoutServicesTheDefaultIsLight() {
        ZelColor.themeSetting = null
        compare(ZelColor.storedThemeName, "system")
        compare(ZelColor.resolvedThemeName, "light")
    }

    function test_fonts_data() {
        return [
            { tag: "largeBold", size: 16, bold: true },
            { tag: "largeRegular", size: 16, bold: false },
            { tag: "mediumBold", size: 14, bold: true },
            { tag: "mediumRegular", size: 14, bold: false },
            { tag: "smallRegular", size: 12, bold: false },
            { tag: "tinyBold", size: 8, bold: true },
            { tag: "tinyRegular", size: 8, bold: false },
        ]
    }

    function test_fonts(data) {
        const font = ZelFont[data.tag]
        compare(font.family, "Roboto")
        compare(font.pixelSize, data.size)
        compare(font.bold, data.bold)
    }
}
