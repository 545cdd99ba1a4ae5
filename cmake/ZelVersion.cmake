# The program's version: one text for everything that shows or carries it (the
# window, the log, the Debian package and its changelog, the AppStream release,
# the release installer's report). Each commit gets a greater one, so that a
# package built from a later commit upgrades an earlier one:
#
#   <major>.<minor>.<patch>+r<count>.<date>.<time>.g<commit>   from a git checkout
#                                                   (e.g. 0.1.0+r1234.20261215.193840.g967201f0)
#   <major>.<minor>.<patch>                         from a tree without git history
#   -DZEL_VERSION=<version>                         as given (the Debian build passes the
#                                                   version of its changelog)
#
# <count> is the number of commits in the commit's history (`git rev-list
# --count`), which grows with every commit along a branch, whatever the commits'
# time stamps say: commits of one second (a rebase makes many) order by it, and
# so does a commit whose clock ran behind its parent's. Date and time are the
# commit's, in UTC, for people. Versions of an earlier form
# (+git<date>.<time>.<commit>) sort below these ("r" after "git"), so their
# packages upgrade too. A shallow clone counts only the history it fetched.
# The release (<major>.<minor>) is what the update server lists and what its
# installer's path holds. A build folder configures again when the checkout's
# HEAD moves (a commit, a pull, another branch), so its version always names
# the commit it builds.
#
# None of the user's git settings may change what git prints here: with
# log.showSignature on, `git log` puts the signature's lines before the format.
#
# Sets ZEL_VERSION_STRING, ZEL_RELEASE_VERSION and ZEL_RELEASE_DATE (YYYY-MM-DD:
# the commit's date, else SOURCE_DATE_EPOCH's, else today's), and
# ZEL_COMMIT_EPOCH (the commit's time in seconds since 1970, empty without
# history). `cmake -P cmake/ZelVersion.cmake` prints them as NAME=value lines,
# for the packaging script, which needs them before it configures anything.

get_filename_component(_zel_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${_zel_root}/CMakeLists.txt" _zel_project REGEX "^project\\(Zelmar VERSION ")
  if(NOT _zel_project MATCHES "VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)")
    message(FATAL_ERROR "No project version in ${_zel_root}/CMakeLists.txt")
  endif()
  set(PROJECT_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
  set(PROJECT_VERSION_MAJOR ${CMAKE_MATCH_1})
  set(PROJECT_VERSION_MINOR ${CMAKE_MATCH_2})
endif()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(ZEL_VERSION "" CACHE STRING "The program's version (default: from the project's version and its git commit)")
endif()

set(ZEL_RELEASE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

# The files git changes when HEAD moves, so that the build configures again
# and takes the new commit's version: HEAD itself (another branch, a detached
# commit), the branch's ref where it lies loose (a commit, a pull), the folder
# holding it (the ref written anew, or packed away) and the packed refs; and
# in a shallow clone the list of its cut-off commits, which fetching more of
# the history rewrites and `git fetch --unshallow` removes, changing the count
# with HEAD unmoved. Only files that exist: a missing one would make every
# build configure again (and so the shallow list is watched only while there
# is one, its removal seen as its going).
function(_zel_version_follows_head)
  execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD
                  WORKING_DIRECTORY ${_zel_root}
                  OUTPUT_VARIABLE ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(names --git-path HEAD --git-path packed-refs --git-path shallow)
  if(ref)
    list(APPEND names --git-path "${ref}")
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse ${names}
                  WORKING_DIRECTORY ${_zel_root}
                  OUTPUT_VARIABLE paths OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(WARNING "git names no files for HEAD: the version stays that of this configure until the next")
    return()
  endif()
  string(REPLACE "\n" ";" paths "${paths}")
  set(depends "")
  foreach(path IN LISTS paths)
    get_filename_component(path "${path}" ABSOLUTE BASE_DIR "${_zel_root}")
    if(EXISTS "${path}")
      list(APPEND depends "${path}")
    endif()
  endforeach()
  if(ref)
    list(GET paths -1 ref_path)
    get_filename_component(folder "${ref_path}" ABSOLUTE BASE_DIR "${_zel_root}")
    get_filename_component(folder "${folder}" DIRECTORY)
    while(NOT IS_DIRECTORY "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    list(APPEND depends "${folder}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
endfunction()

# Only a checkout whose top is this source tree: an exported tree unpacked
# inside another checkout must not take that checkout's commit.
set(_zel_commit "")
set(_zel_count "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                  WORKING_DIRECTORY ${_zel_root}
                  OUTPUT_VARIABLE _zel_git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE _zel_rc)
  if(_zel_rc EQUAL 0)
    get_filename_component(_zel_git_top "${_zel_git_top}" REALPATH)
    get_filename_component(_zel_source "${_zel_root}" REALPATH)
  endif()
  if(_zel_rc EQUAL 0 AND _zel_git_top STREQUAL _zel_source)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            ${GIT_EXECUTABLE} log -1 --no-show-signature --no-color --abbrev=8
                            --date=format-local:%Y%m%d.%H%M%S.%F --format=%cd.%h.%ct
                    WORKING_DIRECTORY ${_zel_root}
                    OUTPUT_VARIABLE _zel_commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                    WORKING_DIRECTORY ${_zel_root}
                    OUTPUT_VARIABLE _zel_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --is-shallow-repository
                    WORKING_DIRECTORY ${_zel_root}
                    OUTPUT_VARIABLE _zel_shallow OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_zel_shallow STREQUAL "true")
      message(WARNING "A shallow clone: the version counts only the commits fetched, "
                      "and is smaller than that of the full history (git fetch --unshallow)")
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
      _zel_version_follows_head()
    endif()
  endif()
endif()

if(_zel_count MATCHES "^[0-9]+$" AND _zel_commit MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9-]+)\\.([0-9a-f]+)\\.([0-9]+)$")
  set(_zel_snapshot "r${_zel_count}.${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.g${CMAKE_MATCH_4}")
  set(ZEL_RELEASE_DATE "${CMAKE_MATCH_3}")
  set(ZEL_COMMIT_EPOCH "${CMAKE_MATCH_5}")
else()
  set(_zel_snapshot "")
  set(ZEL_COMMIT_EPOCH "")
  # Honours SOURCE_DATE_EPOCH.
  string(TIMESTAMP ZEL_RELEASE_DATE "%Y-%m-%d" UTC)
endif()

if(ZEL_VERSION)
  # A Debian version without revision: it names the program on screen too,
  # where the part before a hyphen would be all that shows.
  if(NOT ZEL_VERSION MATCHES "^[0-9][A-Za-z0-9.+~]*$")
    message(FATAL_ERROR "ZEL_VERSION must start with a digit and hold only letters, digits and . + ~: ${ZEL_VERSION}")
  endif()
  if(NOT ZEL_VERSION MATCHES "^${ZEL_RELEASE_VERSION}[.+~]")
    message(FATAL_ERROR "ZEL_VERSION ${ZEL_VERSION} is not of this release (${ZEL_RELEASE_VERSION})")
  endif()
  set(ZEL_VERSION_STRING "${ZEL_VERSION}")
elseif(_zel_snapshot)
  set(ZEL_VERSION_STRING "${PROJECT_VERSION}+${_zel_snapshot}")
else()
  message(NOTICE "No git history: the version is ${PROJECT_VERSION} without its commit")
  set(ZEL_VERSION_STRING "${PROJECT_VERSION}")
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo
    "ZEL_VERSION_STRING=${ZEL_VERSION_STRING}\nZEL_RELEASE_VERSION=${ZEL_RELEASE_VERSION}\nZEL_RELEASE_DATE=${ZEL_RELEASE_DATE}\nZEL_COMMIT_EPOCH=${ZEL_COMMIT_EPOCH}")
else()
  message(STATUS "Zelmar ${ZEL_VERSION_STRING}, release ${ZEL_RELEASE_VERSION} of ${ZEL_RELEASE_DATE}")
endif()
