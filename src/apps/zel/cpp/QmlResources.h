#pragma once

// Registers the compiled-in QML modules ("Global", "Controls", "Widgets") and
// the interface's pictures. They live in a static library, whose resource
// initialisers the linker would otherwise drop, so every executable that
// loads the interface calls this once before creating a QML engine. Safe to
// call more than once.
void initZelQmlResources();
