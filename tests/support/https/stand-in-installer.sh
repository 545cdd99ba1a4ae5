#!/bin/sh
# Stands in for a downloaded installer: records how it was started into the
# file named by ZEL_STAND_IN_RECORD, then ends.
{
  echo "path=$0"
  echo "arguments=$#"
  echo "mode=$(stat -c %a "$0")"
  echo "folderMode=$(stat -c %a "$(dirname "$0")")"
} > "$ZEL_STAND_IN_RECORD.part"
mv "$ZEL_STAND_IN_RECORD.part" "$ZEL_STAND_IN_RECORD"
