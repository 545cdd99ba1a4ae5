import CppTypes 1.0

// The colours of Audio Sync where the device cannot show them; the device
// panel gives it the feature while the preview is on.
MusicReactivePreviewItem {
    objectName: "musicPreview"
    cellSize: 16
    spacing: 4
}
