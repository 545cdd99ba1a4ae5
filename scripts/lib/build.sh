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

# The test build: sanitizers, shared libraries, the compiler cache where one is installed.
zel_configure_test_build() {
  local build=$1
  # A compiler cache, where one is installed, makes rebuilds of other checkouts cheap.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DZEL_SHARED_LIBS=ON "${launcher[@]}"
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
    echo "First build in $build: about $(((core_minutes + jobs - 1) / jobs)) minutes with $jobs jobs" \
         "(about $core_minutes minutes of one core; ZEL_JOBS sets the jobs). Later builds redo only what changed."
  fi
  local started=$SECONDS
  cmake --build "$build" --parallel "$jobs" "${targets[@]}"
  local took=$((SECONDS - started))
  echo "Built in $((took / 60))m$((took % 60))s."
}
