#pragma once

// Registers the QML module "UtilsQt" 1.0: the singletons QmlUtils and Geometry
// and the painted item PolygonsItem. Safe to call more than once; the
// application object must exist.
void registerUtilsQtQmlModule();
