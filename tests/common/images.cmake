# giflib is the second, independent decoder of the encoder's output.
find_package(GIF REQUIRED)
set(image_test_support ${CMAKE_CURRENT_LIST_DIR}/QtGifFrames.h ${CMAKE_CURRENT_LIST_DIR}/TestPictures.h)
zel_test(tst_GifEncoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_GifEncoder.cpp ${image_test_support}
         DEPS zel_common_images GIF::GIF)
zel_test(tst_ImageUtils SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ImageUtils.cpp ${image_test_support}
         DEPS zel_common_images)
