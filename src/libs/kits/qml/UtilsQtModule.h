#pragma once

// Registers the QML module "UtilsQt" 1.0: the singleton QmlUtils and the types
// ListModelItemProxy, Multibinding and MultibindingItem. Safe to call more
// than once; call it before loading QML that imports the module.
void registerUtilsQtModule();
