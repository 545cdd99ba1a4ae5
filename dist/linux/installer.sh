#!/bin/sh
# Zelmar @VERSION@ for Linux (@ARCH@): installs the program for the user who
# runs it, with its menu entry and icon, into ~/.local. No root is needed; only
# the udev rules that give the user the devices go to the system, after asking.
# What it puts down is listed beside the program, for its uninstall.
# `sh <this file> --help` lists the options. The program itself comes as a
# compressed tree after the last line of this script.
set -u
# Whoever started us may be gone with the other end of our output (the
# software update quits right after starting the installer): carry on.
trap '' PIPE

version='@VERSION@'
arch='@ARCH@'
payload_sha256='@PAYLOAD_SHA256@'
# The udev rules' own digest: the copy that root installs is checked against
# it, since the user's copy may change under the privilege prompt.
rules_sha256='@RULES_SHA256@'
# Debian packages the program needs from the system; "a|b": either will do.
needs='@NEEDS@'

app_id=com.vorlan.Zelmar
rules_name=70-zelmar-hid.rules
# How long a running Zelmar gets to quit before the new one would meet it.
quit_wait_seconds=60

usage() {
  cat <<EOF
Zelmar $version for Linux ($arch): installs the program for you, without root.

usage: sh $0 [--prefix DIR] [--no-start]
       sh $0 --uninstall [--prefix DIR] [--remove-settings]

  --prefix DIR       install below DIR (default: ~/.local): the program in
                     DIR/lib/zelmar, a link DIR/bin/zelmar, the menu entry, icon
                     and manual page below DIR/share (without --prefix:
                     \${XDG_DATA_HOME:-~/.local/share})
  --no-start         do not start the program once it is installed
  --uninstall        remove what the installer put down below DIR, as
                     DIR/lib/zelmar/zelmar-uninstall does; settings stay
  --remove-settings  with --uninstall: remove your settings and profiles too

Once installed, the new version starts. A Zelmar that runs is first given up
to $quit_wait_seconds seconds to quit; if it still runs then, its files are replaced all
the same, the new version is not started, and the installer asks you to quit
Zelmar and start it again.
When the system has no udev rules for the devices, the installer says so and
offers to install them with the desktop's privilege prompt (pkexec).
DIR/lib/zelmar/71-zelmar-uinput.rules is an optional rule, in effect only once
copied to /etc/udev/rules.d: it lets text actions type into every program of a
Wayland session (and any program of yours create input devices).
ZELMAR_UDEV_RULES_DIRS lists, separated by ':', where rules are looked for; the
first is where they are installed (default: /etc/udev/rules.d and the system's
rules folders). What the installer did is kept in
\${XDG_STATE_HOME:-~/.local/state}/zelmar/install.log.
EOF
}

prefix=
start=yes
uninstall=no
remove_settings=
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) [ $# -ge 2 ] || { usage >&2; exit 2; }; prefix=$2; shift 2 ;;
    --prefix=*) prefix=${1#--prefix=}; shift ;;
    --no-start) start=no; shift ;;
    --uninstall) uninstall=yes; shift ;;
    --remove-settings) remove_settings=--remove-settings; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done

if [ -z "${HOME:-}" ]; then
  echo "HOME is not set: cannot tell where to install." >&2
  exit 1
fi
if [ -z "$prefix" ]; then
  prefix=$HOME/.local
  datadir=${XDG_DATA_HOME:-$HOME/.local/share}
else
  datadir=$prefix/share
fi
case $prefix in /*) ;; *) prefix=$(pwd)/$prefix; datadir=$(pwd)/$datadir ;; esac
program_dir=$prefix/lib/zelmar

if [ "$uninstall" = yes ]; then
  if [ -f "$program_dir/zelmar-uninstall" ]; then
    exec sh "$program_dir/zelmar-uninstall" $remove_settings
  elif [ -e "$program_dir" ]; then
    echo "Zelmar in $prefix was installed without a list of its files: install this version over it, then uninstall it." >&2
  else
    echo "Zelmar is not installed in $prefix." >&2
  fi
  exit 1
fi
if [ -n "$remove_settings" ]; then
  echo "--remove-settings goes with --uninstall." >&2
  exit 2
fi

newline='
'
state_dir=${XDG_STATE_HOME:-$HOME/.local/state}/zelmar
# The list of what was put down holds one path a line.
case $prefix$datadir$state_dir in
  *"$newline"*) echo "Zelmar cannot be installed into a folder whose name holds a line break." >&2; exit 1 ;;
esac

# What the installer puts down, for the uninstall: "f <file>", "d <folder it
# made>", "r <rules installed as root>".
installed=
# The folders among $1 and its parents that do not exist yet.
new_folders() {
  folder=$1
  while [ ! -e "$folder" ] && [ ! -L "$folder" ] && [ "$folder" != / ]; do
    installed="${installed}d $folder$newline"
    folder=$(dirname "$folder")
  done
}

new_folders "$state_dir"
mkdir -p "$state_dir" 2>/dev/null
log_file=$state_dir/install.log
installed="${installed}f $log_file$newline"

# ---- Talking to the user: the terminal when there is one, else the desktop ----

say() {
  printf '%s\n' "$*" >&2
  printf '%s %s\n' "$(date '+%F %T')" "$*" >>"$log_file" 2>/dev/null
}

on_terminal() { [ -t 0 ] && [ -t 2 ]; }
on_desktop() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; }

# Shows it on the desktop when nobody reads a terminal.
notify() {
  on_terminal && return 0
  on_desktop || return 0
  if command -v zenity >/dev/null 2>&1; then
    zenity --info --title=Zelmar --no-wrap --text="$1" >/dev/null 2>&1
  elif command -v kdialog >/dev/null 2>&1; then
    kdialog --title Zelmar --msgbox "$1" >/dev/null 2>&1
  elif command -v notify-send >/dev/null 2>&1; then
    notify-send --app-name=Zelmar Zelmar "$1" >/dev/null 2>&1
  fi
  return 0
}

tell() {
  say "$1"
  notify "$1"
}

# 0: yes, 1: no, 2: there is nobody to ask. A terminal has been told the rest
# already and gets the last line.
ask() {
  if on_terminal; then
    printf '%s [y/N] ' "${1##*
}" >&2
    read -r answer || return 1
    case $answer in [yY]*) return 0 ;; *) return 1 ;; esac
  fi
  on_desktop || return 2
  if command -v zenity >/dev/null 2>&1; then
    zenity --question --title=Zelmar --no-wrap --text="$1" >/dev/null 2>&1
    return $(( $? == 0 ? 0 : 1 ))
  elif command -v kdialog >/dev/null 2>&1; then
    kdialog --title Zelmar --yesno "$1" >/dev/null 2>&1
    return $(( $? == 0 ? 0 : 1 ))
  fi
  return 2
}

fail() {
  tell "Zelmar $version was not installed: $1"
  exit 1
}

# One word for a POSIX shell, for commands the user is told to run.
shell_quoted() {
  case $1 in
    *[!A-Za-z0-9._/+@=:,-]*) printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")" ;;
    *) printf '%s' "$1" ;;
  esac
}

# ---- The program's files ----

machine=$(uname -m)
[ "$machine" = "$arch" ] || fail "it is built for $arch, this computer is $machine."

payload_line=$(awk '/^__PAYLOAD_BELOW__$/ { print NR + 1; exit }' "$0")
[ -n "$payload_line" ] || fail "the installer file is damaged."
sum=$(tail -n "+$payload_line" "$0" | sha256sum | cut -d' ' -f1)
[ "$sum" = "$payload_sha256" ] || fail "the installer file is damaged or incomplete; download it again."

say "Installing Zelmar $version into $prefix"
for folder in "$prefix/lib/udev/rules.d" "$prefix/bin" "$datadir"; do
  new_folders "$folder"
done
mkdir -p "$prefix/lib" "$prefix/bin" "$datadir" || fail "cannot create folders in $prefix."
# Beside the program's folder, so that the switch to the new one is a rename.
staging=$(mktemp -d "$prefix/lib/.zelmar-install.XXXXXX") || fail "cannot write to $prefix/lib."
trap 'rm -rf "$staging"' EXIT
tail -n "+$payload_line" "$0" | tar -xzf - -C "$staging" --no-same-owner \
  || fail "cannot unpack the program into $prefix/lib."

# The processes holding the single-instance lock that the new program would
# meet: the Zelmar of this user that runs now. The lock lies in the user's
# runtime folder, or where there is none in a private folder of the user's in
# the cache folder (both of which the program inherits from us).
cache_home=${XDG_CACHE_HOME:-}
case $cache_home in /*) ;; *) cache_home=$HOME/.cache ;; esac
lock_dirs=
for dir in "${XDG_RUNTIME_DIR:-}" "$cache_home/zelmar-runtime-$(uname -n)"; do
  [ -n "$dir" ] && dir=$(cd "$dir" 2>/dev/null && pwd -P) && lock_dirs="$lock_dirs $dir"
done
running_instances() {
  for dir in $lock_dirs; do
    find /proc/[0-9]*/fd -maxdepth 1 -lname "$dir/zel-si-*.lock" 2>/dev/null
  done | sed -n "s,^/proc/\([0-9]*\)/fd/.*,\1,p" | grep -vx "$$" | sort -u | tr '\n' ' '
}

# A Zelmar that runs (the one that downloaded this installer quits right after
# starting it) must be gone before the new one starts: a second instance only
# shows the first one's window. Its files may be replaced meanwhile: it keeps
# the ones it has open.
still_running=
waited=0
running=$(running_instances)
if [ -n "$running" ]; then
  say "Waiting for the running Zelmar (process ${running% }) to quit..."
  while [ -n "$running" ] && [ "$waited" -lt $((quit_wait_seconds * 2)) ]; do
    sleep 0.5
    waited=$((waited + 1))
    running=$(running_instances)
  done
  still_running=$running
fi

# The files a user may have put beside the program stay, and what an earlier
# installation put down stays on the list (an older version's files too).
if [ -f "$program_dir/installed-files" ]; then
  installed="$installed$(cat "$program_dir/installed-files")$newline"
fi
for kept in language.txt disableSWUpdate.txt; do
  [ -f "$program_dir/$kept" ] && cp -p "$program_dir/$kept" "$staging/lib/zelmar/"
done
if [ -e "$program_dir" ]; then
  mv "$program_dir" "$staging/previous" || fail "cannot replace $program_dir."
fi
if ! mv "$staging/lib/zelmar" "$program_dir"; then
  [ -e "$staging/previous" ] && mv "$staging/previous" "$program_dir"
  fail "cannot move the program into $program_dir."
fi
ln -sfn ../lib/zelmar/zelmar "$prefix/bin/zelmar" || fail "cannot create $prefix/bin/zelmar."
mkdir -p "$prefix/lib/udev/rules.d"
cp "$staging/lib/udev/rules.d/$rules_name" "$prefix/lib/udev/rules.d/" || fail "cannot write $prefix/lib/udev/rules.d."
installed="${installed}f $prefix/bin/zelmar${newline}f $prefix/lib/udev/rules.d/$rules_name$newline"
for folder in $(cd "$staging/share" && find . -type d | sed 's,^\.,,'); do
  new_folders "$datadir$folder"
done
installed="$installed$(cd "$staging/share" && find . ! -type d | DATADIR=$datadir awk '{ print "f " ENVIRON["DATADIR"] substr($0, 2) }')$newline"
cp -R "$staging/share/." "$datadir/" || fail "cannot write to $datadir."

# The menu entry starts this program by its full path: ~/.local/bin is not on
# every desktop's search path.
desktop_file=$datadir/applications/$app_id.desktop
program=$prefix/bin/zelmar
case $program in
  *[!A-Za-z0-9._/+@-]*)
    # Quoted as the desktop entry format wants it, then escaped as its strings
    # do; a literal % is doubled, or it would start a field code.
    exec_value=\"$(printf '%s' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')\" ;;
  *) exec_value=$program ;;
esac
EXEC_VALUE=$exec_value awk '/^Exec=/ { print "Exec=" ENVIRON["EXEC_VALUE"]; next } { print }' \
  "$desktop_file" >"$desktop_file.new" && mv "$desktop_file.new" "$desktop_file" \
  || fail "cannot write $desktop_file."
if command -v update-desktop-database >/dev/null 2>&1; then
  [ -e "$datadir/applications/mimeinfo.cache" ] || installed="${installed}f $datadir/applications/mimeinfo.cache$newline"
  update-desktop-database -q "$datadir/applications" 2>/dev/null
fi
touch "$datadir/icons/hicolor" 2>/dev/null
write_list() {
  printf '%s' "$installed" | grep . | LC_ALL=C sort -u >"$program_dir/installed-files.new" \
    && mv "$program_dir/installed-files.new" "$program_dir/installed-files" \
    || say "Could not write the list of installed files, $program_dir/installed-files."
}
write_list
say "Zelmar $version is installed: $program (to remove it: $program_dir/zelmar-uninstall)"

# ---- What the system must bring ----

if [ -n "$needs" ] && command -v dpkg-query >/dev/null 2>&1; then
  missing=
  for need in $needs; do
    met=no
    for package in $(printf '%s' "$need" | tr '|' ' '); do
      if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^ii'; then
        met=yes
        break
      fi
    done
    # Of alternatives none of which is there, the first is the one to install.
    [ "$met" = yes ] || missing="$missing ${need%%|*}"
  done
  if [ -n "$missing" ]; then
    tell "Zelmar needs these Debian packages, which are not installed:$missing
Install them with: sudo apt install$missing"
  fi
fi

# ---- Device access: the udev rules ----

rules=$prefix/lib/udev/rules.d/$rules_name
rules_dirs=${ZELMAR_UDEV_RULES_DIRS:-/etc/udev/rules.d:/run/udev/rules.d:/usr/local/lib/udev/rules.d:/usr/lib/udev/rules.d:/lib/udev/rules.d}
rules_target=${rules_dirs%%:*}
# udev takes the first file of a name in this order.
installed_rules=
old_ifs=$IFS
IFS=:
for dir in $rules_dirs; do
  if [ -f "$dir/$rules_name" ]; then
    installed_rules=$dir/$rules_name
    break
  fi
done
IFS=$old_ifs

install_rules() {
  # Runs as root with the user's file: it copies the file first into a folder
  # of its own that only root can write (made under /run, or /tmp without it;
  # never where TMPDIR points, which su and sudo -E leave as the user's), and
  # installs that very copy only when its digest is that of the rules this
  # installer carries. Rules run programs as root.
  # shellcheck disable=SC2016 # expanded by the shell that runs as root
  script='unset TMPDIR
dir=$(mktemp -d /run/zelmar-rules.XXXXXX 2>/dev/null || mktemp -d /tmp/zelmar-rules.XXXXXX) || exit 1
trap '\''rm -rf "$dir"'\'' EXIT
copy=$dir/$3
head -c 1048576 -- "$1" >"$copy" || exit 1
sum=$(sha256sum -- "$copy") || exit 1
if [ "${sum%% *}" != "$4" ]; then
  echo "$1 is not the udev rules this installer carries: not installed." >&2
  exit 1
fi
install -D -m 0644 "$copy" "$2/$3" || exit 1
if command -v udevadm >/dev/null 2>&1; then
  udevadm control --reload-rules
  udevadm trigger --action=change --subsystem-match=hidraw --subsystem-match=tty
fi
exit 0'
  if [ "$(id -u)" = 0 ]; then
    sh -c "$script" sh "$rules" "$rules_target" "$rules_name" "$rules_sha256"
  else
    pkexec /bin/sh -c "$script" sh "$rules" "$rules_target" "$rules_name" "$rules_sha256"
  fi
}

by_hand="To give yourself the devices later, run:
  sudo install -m 644 $(shell_quoted "$rules") $(shell_quoted "$rules_target")/
  sudo udevadm control --reload-rules && sudo udevadm trigger"

offer_rules() {
  # $1: what is wrong
  say "$1"
  if [ "$(id -u)" != 0 ] && ! command -v pkexec >/dev/null 2>&1; then
    say "$by_hand"
    notify "$1
$by_hand"
    return
  fi
  ask "$1
Zelmar can only open its devices with them. Install them into $rules_target now?"
  case $? in
    0) ;;
    1) tell "The udev rules were not installed. $by_hand"; return ;;
    *)
      # Nobody to ask here: on a desktop the privilege prompt asks instead.
      if [ "$(id -u)" = 0 ] || ! on_desktop; then
        say "$by_hand"
        return
      fi
      notify "$1" ;;
  esac
  if install_rules; then
    installed="${installed}r $rules_target/$rules_name$newline"
    write_list
    tell "The udev rules are installed in $rules_target: reconnect your devices if Zelmar does not see them."
  else
    tell "The udev rules were not installed. $by_hand"
  fi
}

if [ -z "$installed_rules" ]; then
  offer_rules "The udev rules that give you Zelmar's devices are missing."
elif ! cmp -s "$installed_rules" "$rules"; then
  offer_rules "The udev rules in $installed_rules differ from this version's."
fi

# ---- The new program ----

if [ -n "$still_running" ]; then
  tell "Zelmar (process ${still_running% }) is still running: quit it and start Zelmar again to use version $version."
elif [ "$start" = yes ]; then
  say "Starting $program"
  trap - PIPE
  if command -v setsid >/dev/null 2>&1; then
    setsid "$program" </dev/null >/dev/null 2>&1 &
  else
    nohup "$program" </dev/null >/dev/null 2>&1 &
  fi
fi

# The folder the software update downloaded this installer into is ours to tidy.
case $(basename "$(dirname "$0")") in
  zelmar-update-*) rm -f "$0" && rmdir "$(dirname "$0")" 2>/dev/null ;;
esac
exit 0
__PAYLOAD_BELOW__
