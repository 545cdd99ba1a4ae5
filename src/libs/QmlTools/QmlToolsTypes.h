#pragma once

// Registers the module "QmlTools" 1.0: ControllerAccessor, FeatureAccessor and
// FavoriteColorsModel. The entry point calls it first after
// creating the QML engine.
void registerQmlToolsTypes();
