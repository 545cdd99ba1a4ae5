#pragma once

// The image format of the pictures that a device display shows: the display
// feature turns a stored base64 picture back into an image with this format
// (the data-URL prefix required) before it writes the image to the device.

namespace FeatureLibrary {

inline constexpr char kDisplayImageFormat[] = "webp";

} // namespace FeatureLibrary
