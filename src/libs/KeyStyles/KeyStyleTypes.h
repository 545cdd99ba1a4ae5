#pragma once

// Registers Style, StyleSet and DeviceKeyStyleSet, in this order, as the QML
// module "ZelQml" 1.0. Called before the QML engine exists.
void registerKeyStyleTypes();
