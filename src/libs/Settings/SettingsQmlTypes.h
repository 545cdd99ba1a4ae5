#pragma once

// Registers the "Settings" QML module, version 1.0. Called by the entry point
// once the services it exposes exist (after the profiles controller).
void registerSettingsQmlTypes();
