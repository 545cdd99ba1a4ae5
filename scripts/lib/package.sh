# shellcheck shell=bash
# Shared by scripts/package and the tests of what it makes: the checks of what
# a package is built from, and the source tree it builds. Sourced, not run.

# zel_check_package_input: the checkout has the whole history of its commit,
# and ZEL_PACKAGE_MAINTAINER and ZEL_UPDATE_SERVER_HOST, where set, are of
# their form; otherwise says why on stderr and fails, before anything is built.
zel_check_package_input() {
  local shallow top
  top=$(git rev-parse --show-toplevel 2>/dev/null) || top=
  if [ -z "$top" ] || [ "$(realpath "$top")" != "$(realpath .)" ]; then
    echo "Not a git checkout of its own: scripts/package packages one of its commits." >&2
    return 2
  fi
  shallow=$(git rev-parse --is-shallow-repository)
  # A shallow clone counts only the commits it fetched: its version would be
  # smaller than that of every package of the whole history, so none of those
  # would ever be upgraded by it.
  if [ "$shallow" = true ]; then
    echo "A shallow clone: its packages' version would count only the fetched commits and never" \
         "upgrade the packages of the whole history. Fetch the history first (git fetch --unshallow)." >&2
    return 2
  fi
  case ${ZEL_PACKAGE_MAINTAINER:-} in
    *$'\n'*) echo "ZEL_PACKAGE_MAINTAINER must be one line: Name <address>" >&2; return 2 ;;
  esac
  if [ -n "${ZEL_UPDATE_SERVER_HOST:-}" ] && ! [[ $ZEL_UPDATE_SERVER_HOST =~ ^[A-Za-z0-9.-]+(:[0-9]+)?$ ]]; then
    echo "ZEL_UPDATE_SERVER_HOST must be a host name, or name:port: \"$ZEL_UPDATE_SERVER_HOST\"" >&2
    return 2
  fi
}

# zel_prepare_source_tree <tree> <version> <commit> <epoch>
# Makes an exported tree the package's source: its changelog names this
# version and commit at the commit's time, ZEL_PACKAGE_MAINTAINER (where set)
# is the packages' maintainer, and ZEL_UPDATE_SERVER_HOST (where set) goes into
# debian/update-server, which debian/rules reads: the source package carries
# the server, so a rebuild from it makes the same program.
zel_prepare_source_tree() {
  local tree=$1 version=$2 commit=$3 epoch=$4
  local maintainer=${ZEL_PACKAGE_MAINTAINER:-}
  {
    printf 'zelmar (%s) unstable; urgency=medium\n\n  * Built from commit %s.\n\n' "$version" "$commit"
    printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Maintainer)" \
      "$(date -R -u -d "@$epoch")"
    cat "$tree/debian/changelog"
  } >"$tree/debian/changelog.new"
  mv "$tree/debian/changelog.new" "$tree/debian/changelog"
  if [ -n "$maintainer" ]; then
    # Into sed's replacements with its own delimiter, & and backslash standing for themselves.
    local maintainer_sed
    maintainer_sed="$(printf '%s' "$maintainer" | sed -e 's/[\/&]/\\&/g')"
    sed -i -e "s/^Maintainer: .*/Maintainer: $maintainer_sed/" "$tree/debian/control"
    sed -i -e "0,/^ -- .*  / s/^ -- .*  / -- $maintainer_sed  /" "$tree/debian/changelog"
  fi
  if [ -n "${ZEL_UPDATE_SERVER_HOST:-}" ]; then
    printf '%s\n' "$ZEL_UPDATE_SERVER_HOST" >"$tree/debian/update-server"
  fi
}

# zel_export_tree <commit> <prefix> <folder>: the commit's files, as committed,
# under <folder>/<prefix>. Git's settings of the user and of the checkout are
# left out: core.autocrlf or core.eol would turn the exported text files' line
# ends into CR LF (scripts that no longer run, a .deb that differs from one made
# elsewhere), and tar.umask their permissions.
zel_export_tree() {
  local commit=$1 prefix=$2 folder=$3
  GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 \
    git -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null -c tar.umask=0022 \
      archive --prefix="$prefix/" "$commit" | tar -x -C "$folder"
}
