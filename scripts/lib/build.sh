# Shared by the scripts that build: how many jobs, the test build's
# configuration, and what a first build costs. Sourced, not run.

# Compile jobs: ZEL_JOBS, or every core.
zel_jobs() {
  local jobs="${ZEL_JOBS:-$(nproc)}"
  if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "ZEL_JOBS must be a number of jobs, not \"$jobs\"" >&2
    return 2
  fi
  echo "$jobs"
}

# What every build configured here shares: the compiler cache where one is
# installed (it makes rebuilds of other checkouts cheap), and warnings in the
# project's own code as errors when ZEL_WERROR is 1 (as CI builds).
zel_common_options() {
  if command -v ccache >/dev/null; then
    echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
  fi
  if [ "${ZEL_WERROR:-0}" = 1 ]; then
    echo -DZEL_WERROR=ON
  else
    echo -DZEL_WERROR=OFF
  fi
}

# The test builds link with lld where it is installed: they link some three
# hundred programs and libraries, which the system's default linker takes
# three to four times as long for. (The program's own builds, scripts/run's
# and the package's, keep the system's linker.)
zel_test_linker_options() {
  if command -v ld.lld >/dev/null; then
    local flag
    for flag in EXE SHARED MODULE; do
      echo "-DCMAKE_${flag}_LINKER_FLAGS=-fuse-ld=lld"
    done
  fi
}

# The test build: sanitizers, shared libraries. Its debug information is the
# line tables (-g1): every report of the sanitizers names the same functions,
# inlined ones included, with their files and lines as with full information,
# and the descriptions of local variables, which only a debugger reads, would
# cost a fifth of the compile and half the objects' size. The tests' own
# drivers build at -O0 (tests/CMakeLists.txt): with both sanitizers, a third
# less compile than at -O1, and they run little of their own.
zel_configure_test_build() {
  local build=$1
  # shellcheck disable=SC2046 # options without spaces, one word each
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DZEL_TEST_DRIVER_FLAGS=-O0 -DZEL_SHARED_LIBS=ON \
        $(zel_test_linker_options) $(zel_common_options)
}

# The optimised test build: the code of the build users run (scripts/run's
# RelWithDebInfo: -O2, static libraries, no sanitizers) with the tests, but
# without debug information, which changes no instruction and would make every
# statically linked test several times larger. The tests' own drivers, which
# users never run, build at -O0, as in the sanitizer build.
zel_configure_release_test_build() {
  local build=$1
  # shellcheck disable=SC2046
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
        -DZEL_TEST_DRIVER_FLAGS=-O0 \
        -DZEL_SANITIZE=OFF -DZEL_SHARED_LIBS=OFF -DZEL_BUILD_TESTS=ON -DZEL_BUILD_BENCH=OFF \
        $(zel_test_linker_options) $(zel_common_options)
}

# The CMake build of the package scripts/package made last:
# build/package/zelmar-<version>/obj-<architecture>.
zel_package_build_tree() {
  local trees=()
  shopt -s nullglob
  trees=(build/package/zelmar-*/obj-*/)
  shopt -u nullglob
  if [ "${#trees[@]}" -ne 1 ] || [ ! -f "${trees[0]}CMakeCache.txt" ]; then
    echo "No build of a package in build/package (${#trees[@]} found): run scripts/package first" >&2
    return 1
  fi
  echo "${trees[0]%/}"
}

# The package's build with the tests added, for testing the program exactly
# as the package compiles it. Only options of the tests change: of the
# program, only the two sources the QML compiler generates when CMake
# configures are compiled again, with the package's flags, and the program is
# linked again from its objects. The tests' drivers build without
# optimisation, as in the other test builds, and so without the package's
# _FORTIFY_SOURCE, which needs it; the tests' programs link with lld and
# without the debug information the package compiles with, which would make
# each statically linked test hundreds of megabytes.
zel_configure_package_test_build() {
  local build=$1 link="-Wl,--strip-debug"
  if command -v ld.lld >/dev/null; then
    link="-fuse-ld=lld;$link"
  fi
  # The folder alone names an existing build: its source is the package's.
  cmake "$build" -DZEL_BUILD_TESTS=ON -DZEL_TEST_DRIVER_FLAGS="-O0;-g0;-U_FORTIFY_SOURCE" \
        -DZEL_TEST_LINK_FLAGS="$link"
}

# zel_test_targets <build folder> [ctest arguments...]
# The build's targets that the tests ctest would select with these arguments
# run (their programs, by path; what those need comes with them), and the
# program itself: a build of a part of the suite builds only these.
zel_test_targets() {
  local build=$1
  shift
  ctest --test-dir "$build" --show-only=json-v1 "$@" | python3 -c '
import json, os, subprocess, sys
build = os.path.abspath(sys.argv[1])
known = set(line.split(":")[0] for line in subprocess.run(
    ["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True, check=True).stdout.splitlines())
# The program, and what installing it takes besides (the installer tests install it).
wanted = {"zel"} | ({"zel_icons"} & known)
for test in json.load(sys.stdin)["tests"]:
    # CTest leaves out the command of a test whose program is not built yet;
    # such a test runs the target of its name, or of the name it is a part of
    # (tst_ZelMain_language_German runs tst_ZelMain).
    if "command" not in test:
        name = test["name"]
        while name not in known and "_" in name:
            name = name.rsplit("_", 1)[0]
        if name in known:
            wanted.add(name)
    for word in test.get("command", []):
        path = os.path.relpath(word, build)
        if word.startswith(build + "/") and path in known:
            wanted.add(path)
print(" ".join(sorted(wanted)))
' "$build"
}

# zel_build <build folder> <core-minutes of a first build> <jobs> [targets...]
# Builds; before a first build says about how long it takes (the core-minutes
# were measured on an 8-core x86-64 machine under load, compiler cache empty), after any
# build how long it took.
zel_build() {
  local build=$1 core_minutes=$2 jobs=$3
  shift 3
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  if [ ! -f "$build/.ninja_log" ]; then
    local with="$jobs jobs"
    [ "$jobs" -ne 1 ] || with="1 job"
    echo "First build in $build: about $(((core_minutes + jobs - 1) / jobs)) minutes with $with" \
         "(about $core_minutes minutes of one core; ZEL_JOBS sets the jobs). Later builds redo only what changed."
  fi
  local started=$SECONDS
  cmake --build "$build" --parallel "$jobs" "${targets[@]}"
  local took=$((SECONDS - started))
  echo "Built in $((took / 60))m$((took % 60))s."
}
