#!/bin/sh
# Removes Zelmar as its release installer put it down: the program's folder
# (where this script lies, installed as zelmar-uninstall) and every file listed
# in installed-files beside it; the folders the installer made go too once
# they are empty. What others put in those folders stays, and so do the
# settings unless --remove-settings is given.
set -u

usage() {
  cat <<EOF
usage: $0 [--remove-settings]

Removes Zelmar as its installer put it down (the list is $here/installed-files),
the program's cache (\${XDG_CACHE_HOME:-~/.cache}/Vorlan/ZEL) and the folder of
its lock in sessions without a runtime folder (\${XDG_CACHE_HOME:-~/.cache}/zelmar-runtime-<host>).
Your settings stay (\${XDG_CONFIG_HOME:-~/.config}/Vorlan/ZEL), unless:

  --remove-settings  remove your settings and profiles too
EOF
}

here=$(cd "$(dirname "$0")" && pwd -P) || exit 1
# Only the program's folder is ever removed whole.
case $here in
  */lib/zelmar) ;;
  *) echo "$0 is not in an installed program's folder (.../lib/zelmar): nothing was removed." >&2; exit 1 ;;
esac
remove_settings=no
while [ $# -gt 0 ]; do
  case $1 in
    --remove-settings) remove_settings=yes; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "Unknown option: $1" >&2; usage >&2; exit 2 ;;
  esac
done

list=$here/installed-files
if [ ! -f "$list" ]; then
  echo "There is no list of what was installed in $here: nothing was removed." >&2
  exit 1
fi
# Read now: the list goes with the program's folder.
entries=$(cat "$list") || exit 1
if [ -z "${HOME:-}" ]; then
  echo "HOME is not set: cannot tell where your settings are." >&2
  exit 1
fi

echo "Removing Zelmar from $here"
folders=
system_rules=
failed=no
newline='
'
old_ifs=$IFS
IFS=$newline
for entry in $entries; do
  IFS=$old_ifs
  kind=${entry%% *}
  path=${entry#* }
  case $path in
    /*) ;;
    *) echo "Skipped a line of the list that is no absolute path: $entry" >&2; continue ;;
  esac
  case $kind in
    # A file or link (never a folder: rm without -r).
    f) if [ -e "$path" ] || [ -L "$path" ]; then rm -f -- "$path" || failed=yes; fi ;;
    # A folder the installer made: removed below once it is empty.
    d) folders=$folders$path$newline ;;
    # Installed as root into the system: said, not done.
    r) [ -e "$path" ] && system_rules=$path ;;
    *) echo "Skipped an unknown line of the list: $entry" >&2 ;;
  esac
done
IFS=$old_ifs

rm -rf -- "$here" || failed=yes

# Deepest first: a folder sorts before the folders inside it.
printf '%s' "$folders" | LC_ALL=C sort -r | while IFS= read -r folder; do
  [ -n "$folder" ] && rmdir -- "$folder" 2>/dev/null
done

# A desktop database that others' entries keep is brought up to date.
printf '%s\n' "$entries" | sed -n 's,^f \(.*/applications\)/com\.vorlan\.Zelmar\.desktop$,\1,p' \
  | while IFS= read -r applications; do
      if [ -f "$applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null 2>&1; then
        update-desktop-database -q "$applications" 2>/dev/null
      fi
    done

remove_tree() {
  # $1: a folder below $2, removed; $2 removed too when that left it empty.
  rm -rf -- "$1" || failed=yes
  rmdir -- "$2" 2>/dev/null
}
remove_tree "${XDG_CACHE_HOME:-$HOME/.cache}/Vorlan/ZEL" "${XDG_CACHE_HOME:-$HOME/.cache}/Vorlan"
# Where the program keeps its single-instance lock in a session without a
# runtime folder (su, ssh), and such folders it set aside because another
# account had left there what it could not remove. Only a folder of the
# user's own goes, never what a link of that name points to (rm does not
# follow the links inside either).
cache_home=${XDG_CACHE_HOME:-}
case $cache_home in /*) ;; *) cache_home=$HOME/.cache ;; esac
for folder in "$cache_home/zelmar-runtime-$(uname -n)" "$cache_home/zelmar-runtime-$(uname -n).abandoned-"*; do
  if [ -d "$folder" ] && [ ! -L "$folder" ] && [ -O "$folder" ]; then
    rm -rf -- "$folder" || failed=yes
  fi
done
settings=${XDG_CONFIG_HOME:-$HOME/.config}/Vorlan/ZEL
if [ "$remove_settings" = yes ]; then
  remove_tree "$settings" "${XDG_CONFIG_HOME:-$HOME/.config}/Vorlan"
  echo "Your settings are removed too."
elif [ -e "$settings" ]; then
  echo "Your settings stay in $settings (--remove-settings removes them)."
fi

if [ -n "$system_rules" ]; then
  echo "The udev rules were installed for you as root; to remove them, run:
  sudo rm $system_rules
  sudo udevadm control --reload-rules"
fi
if [ "$failed" = yes ]; then
  echo "Some files could not be removed." >&2
  exit 1
fi
echo "Zelmar is removed."
exit 0
