// Profiles for the profile screens' scenes: a few titled rows, the second
// linked to two programs (one of them gone). Uses the services of
// tests/qml/support/ProfilesServices.
.pragma library

function arrange(profiles, desktop) {
    desktop.reset()
    const titles = ["Work", "Games", "Streaming evenings with friends", "Photo editing", "Music"]
    profiles.setData(profiles.index(0, 0), titles[0], 256)
    for (let i = 1; i < titles.length; ++i) {
        const info = profiles.createProfileInfo(false)
        info.title = titles[i]
        profiles.createProfile(info)
    }
    const player = desktop.makeExecutable("mediaplayer").toString().replace("file://", "")
    profiles.setData(profiles.index(1, 0), [player, "/opt/games/removed/launcher"], 258)
    profiles.selectedProfile = 1
}
