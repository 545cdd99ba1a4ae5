# shellcheck shell=bash
# Shared by the scripts that run the tests. Sourced, not run.

# zel_run_tests <build folder> <jobs> [ctest arguments...]
# Runs the tests with CTest. The tests that fail run once more, after all the
# others: a test with a time limit can fail on a machine others keep busy,
# where a real fault fails both runs. A test that passes only the second time
# passes, but never silently: it is listed at the end with its first run's
# output, in <build>/Testing/passed-on-rerun.txt, and appended to the file
# ZEL_RERUN_REPORT names, where set (CI lists them all at its end).
zel_run_tests() {
  local started=$SECONDS status=0
  _zel_run_tests_and_rerun "$@" || status=$?
  echo "Tests ran for $(((SECONDS - started) / 60))m$(((SECONDS - started) % 60))s."
  return "$status"
}

_zel_run_tests_and_rerun() {
  # CTest writes a relative --output-junit path under the build folder, not
  # where it is run from: every path here is absolute.
  local build jobs=$2
  build=$(cd "$1" && pwd) || return 1
  shift 2
  local results=$build/Testing
  local first=$results/first-run.xml second=$results/second-run.xml report=$results/passed-on-rerun.txt
  mkdir -p "$results"
  rm -f "$first" "$second" "$report" "$results/failed-first.txt" "$results/Temporary/LastTestsFailed.log"
  if ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --output-junit "$first" "$@"; then
    return 0
  fi
  # No list of failed tests: CTest itself failed (a bad argument, no tests).
  [ -s "$results/Temporary/LastTestsFailed.log" ] || return 1
  local failed_first=$results/failed-first.txt
  cp "$results/Temporary/LastTestsFailed.log" "$failed_first"
  echo "== Running the failed tests once more: $(cut -d: -f2 "$failed_first" | tr '\n' ' ')"
  local status=0
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --output-junit "$second" "$@" --rerun-failed \
    || status=$?
  python3 - "$first" "$second" "$report" "$build" "$failed_first" "$status" <<'EOF'
import sys
import xml.etree.ElementTree as ET

first, second, report, build, failed_first, status = sys.argv[1:]

def cases(path):
    try:
        return {case.get("name"): case for case in ET.parse(path).getroot().iter("testcase")}
    except (OSError, ET.ParseError):
        return {}

def failed(case):
    return case.get("status") == "fail" or case.find("failure") is not None

first_run, second_run = cases(first), cases(second)
# CTest's list, with the tests that timed out or did not start.
names = [line.strip().split(":", 1)[1] for line in open(failed_first) if ":" in line]
if second_run:
    passed_again = [name for name in names
                    if name in second_run and not failed(second_run[name]) and second_run[name].get("status") == "run"]
else:
    # No record of the second run: if it passed, every test it ran passed only then.
    passed_again = names if status == "0" else []
if passed_again:
    with open(report, "w") as out:
        for name in passed_again:
            if name in first_run:
                output = first_run[name].findtext("system-out") or "(no output)"
            else:
                output = "(its first run's output was not kept)"
            out.write("---- %s (%s) passed only when run again; its first run's output:\n%s\n"
                      % (name, build, output.rstrip("\n")))
EOF
  if [ -s "$report" ]; then
    echo "== Passed only when run again, each with its first run's output:"
    cat "$report"
    if [ -n "${ZEL_RERUN_REPORT:-}" ]; then
      cat "$report" >>"$ZEL_RERUN_REPORT"
    fi
  fi
  return "$status"
}
