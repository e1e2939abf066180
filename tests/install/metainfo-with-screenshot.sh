#!/usr/bin/env bash
# The AppStream metadata as a build with GLUTWACHT_SCREENSHOT_URL makes it
# passes the validator too, and carries the screenshot.
# Usage: metainfo-with-screenshot.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
command -v appstreamcli >/dev/null || { echo "appstreamcli fehlt. Test übersprungen." >&2; exit 77; }
mkdir -p "$work"
id=io.github.glutwacht.Glutwacht
metainfo=$work/$id.metainfo.xml
url='https://example.org/glutwacht/docs/screenshot.png?raw=true&format=png'
cat >"$work/write-metainfo.cmake" <<'SCRIPT'
include(Metainfo)
glutwacht_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${URL}")
SCRIPT
cmake -D "CMAKE_MODULE_PATH=$source_dir/cmake" -D "TEMPLATE=$source_dir/resources/linux/$id.metainfo.xml.in" \
  -D "OUTPUT=$metainfo" -D "URL=$url" -P "$work/write-metainfo.cmake"
grep -qF '<image>https://example.org/glutwacht/docs/screenshot.png?raw=true&amp;format=png</image>' "$metainfo" ||
  { echo "Das Bildschirmfoto fehlt in $metainfo" >&2; exit 1; }
appstreamcli validate --no-net "$metainfo"
