#pragma once

// Registers the QML module "UtilsQt" 1.0 with its singleton QmlUtils. Safe to
// call more than once.
void registerUtilsQtQmlModule();
