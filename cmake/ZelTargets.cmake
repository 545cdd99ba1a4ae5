# Small helpers that keep every target declared the same way.
#
#   zel_library(<target> SOURCES ... [DEPS ...])
#     A library of one folder under src/libs, static unless ZEL_SHARED_LIBS.
#     Everything under src/libs is reachable by its folder path:
#     #include "common/JsonUtils.h".
#
#   zel_test(<name> SOURCES ... [DEPS ...] [GUI] [XVFB] [ENV VAR=VALUE ...] [PACKS ...])
#     A QtTest executable registered with CTest. GUI tests get the offscreen
#     platform and the software Quick backend. XVFB tests run on a virtual X
#     server of their own (tests/support/desktop/with-xvfb) and skip what needs
#     it when none can be started. PACKS names the resource packs
#     (cmake/ZelResources.cmake) that the test loads from beside its executable.
#
#   zel_qml_test(<name> QML_DIR <dir> [SOURCES ...] [DEPS ...] [ENV VAR=VALUE ...])
#     A Qt Quick Test runner for the tst_*.qml files of <dir>, with the
#     interface's modules importable. It runs on a private Xvfb server with
#     OpenGL, since the graphical effects need it; any QML warning fails it.
#     Extra SOURCES can register engine hooks (tests/qml/support/QmlTestSetup.h).

set(ZEL_LIBS_ROOT ${CMAKE_SOURCE_DIR}/src/libs)
set(ZEL_TESTS_ROOT ${CMAKE_SOURCE_DIR}/tests)

function(zel_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} ${ZEL_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${ZEL_LIBS_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

function(zel_test name)
  cmake_parse_arguments(ARG "GUI;XVFB" "" "SOURCES;DEPS;ENV;PACKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${ZEL_TESTS_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_DEPS})
  if(ARG_PACKS)
    zel_copy_resource_packs(${name} ${ARG_PACKS})
  endif()
  if(ARG_XVFB)
    add_test(NAME ${name} COMMAND ${ZEL_TESTS_ROOT}/support/desktop/with-xvfb $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "QT_QUICK_BACKEND=software"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${ZEL_TESTS_ROOT}/lsan.supp:print_suppressions=0"
    "ZEL_TEST_DATA=${ZEL_TESTS_ROOT}"
    ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  _zel_watchdogs_follow_time_outs()
endfunction()

# QtTest's watchdog (QTEST_FUNCTION_TIMEOUT, 300 s by default) ends a test
# whose function runs too long. Qt 5.15's watchdog thread can miss the step
# from one function to the next when the machine is starved and then counts
# from an earlier function's start, so it may end a test long before CTest's
# TIMEOUT would. Once the folder's tests are all declared (and their time-outs
# set), every test that names no watchdog of its own gets one as long as its
# TIMEOUT: CTest alone decides when a test has taken too long.
function(_zel_watchdogs_follow_time_outs)
  get_property(deferred DIRECTORY PROPERTY ZEL_WATCHDOGS_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY ZEL_WATCHDOGS_DEFERRED TRUE)
    cmake_language(DEFER CALL _zel_set_watchdogs)
  endif()
endfunction()

function(_zel_set_watchdogs)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    get_test_property(${test} ENVIRONMENT env)
    if(timeout AND NOT "${env}" MATCHES "QTEST_FUNCTION_TIMEOUT=")
      math(EXPR ms "${timeout} * 1000")
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${ms}")
    endif()
  endforeach()
endfunction()

set(ZEL_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${ZEL_TESTS_ROOT}/lsan.supp:print_suppressions=0")

function(zel_qml_test name)
  cmake_parse_arguments(ARG "" "QML_DIR" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ZEL_TESTS_ROOT}/qml/support/QmlTestMain.cpp ${ARG_SOURCES})
  target_compile_definitions(${name} PRIVATE
    ZEL_QML_TEST_NAME="${name}" ZEL_QML_TEST_DIR="${ARG_QML_DIR}")
  target_link_libraries(${name} PRIVATE zel_qml_test_support ${ARG_DEPS})
  add_test(NAME ${name} COMMAND ${ZEL_TESTS_ROOT}/qml/with-xvfb $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${ZEL_SANITIZER_ENV};ZEL_TEST_DATA=${ZEL_TESTS_ROOT};${ARG_ENV}"
    TIMEOUT 300)
  _zel_watchdogs_follow_time_outs()
endfunction()
