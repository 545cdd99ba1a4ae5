# Image conversion, base64 pictures and the GIF encoder.
zel_library(zel_common_images
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ImageUtils.h ${CMAKE_CURRENT_LIST_DIR}/ImageUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GifEncoder.h ${CMAKE_CURRENT_LIST_DIR}/GifEncoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GifPalette.h ${CMAKE_CURRENT_LIST_DIR}/GifPalette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GifLzwEncoder.h ${CMAKE_CURRENT_LIST_DIR}/GifLzwEncoder.cpp
  DEPS Qt5::Gui Qt5::Concurrent zel_kits)
