#!/usr/bin/env bash
# The Debian package, checked without changing this machine's system: made by
# CPack from the install rules, its files compared with installed-files.txt,
# both programs started from its unpacked tree, and lintian without an error.
# Usage: debian-package.sh BUILD_DIR SOURCE_DIR WORK_DIR MAN_PAGES(ON|OFF)
set -euo pipefail
build=$1 source_dir=$2 work=$3 man_pages=$4
command -v dpkg-deb >/dev/null || { echo "dpkg-deb fehlt. Test übersprungen." >&2; exit 77; }
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
package=$(ls "$work"/glutwacht_*.deb)
dpkg-deb -x "$package" "$work/root"
cmake -D "BUILD_DIR=$build" -D "PREFIX=$work/root/usr" -D "SOURCE_DIR=$source_dir" \
  -D "MAN_PAGES=$man_pages" -D INSTALLED=ON -P "$source_dir/tests/install/check-install.cmake"
dpkg-deb -f "$package" Depends | grep -q libqt6widgets6 ||
  { echo "$package hängt nicht von Qt ab: $(dpkg-deb -f "$package" Depends)" >&2; exit 1; }

# The programs as the package installs them, with the sample game beside them.
"$work/root/usr/bin/glutwacht-cli" --demo status >"$work/status.txt" 2>"$work/status-errors.txt" ||
  { cat "$work/status-errors.txt" >&2; exit 1; }
grep -q '^Roma.cs ' "$work/status.txt" || { echo "glutwacht-cli zeigt Roma.cs nicht" >&2; exit 1; }
# In the sanitizer build, LeakSanitizer's own thread tracer crashes on a block of
# glib's dynamic thread-local storage when the packaged window ends in a fresh
# home folder ("Tracer caught signal 11"); the window's leaks are checked by its
# own tests, so this run checks only that the packaged window draws.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  QT_QPA_PLATFORM=offscreen HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  "$work/root/usr/bin/glutwacht" --demo --screenshot "$work/window.png" 2>"$work/window-errors.txt" ||
  { cat "$work/window-errors.txt" >&2; exit 1; }
[ -s "$work/window.png" ] || { echo "glutwacht hat kein Bild gezeichnet" >&2; exit 1; }

if command -v lintian >/dev/null; then
  # Errors fail the test; warnings are shown.
  lintian --fail-on error --no-tag-display-limit "$package"
else
  # Not called passed: the package has not been through lintian.
  echo "lintian fehlt (scripts/install-dependencies --tests): Test übersprungen." >&2
  exit 77
fi
