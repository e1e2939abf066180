#!/usr/bin/env bash
# Runs a checking tool with its arguments; skips the test (status 77) when the
# tool is not installed: scripts/install-dependencies --tests installs it.
# Usage: with-tool.sh TOOL [ARGUMENT ...]
set -euo pipefail
if ! command -v "$1" >/dev/null; then
  echo "$1 fehlt; scripts/install-dependencies --tests installiert es. Test übersprungen." >&2
  exit 77
fi
exec "$@"
