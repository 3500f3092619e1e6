#!/usr/bin/env bash
# Installs what is missing, builds the optimised programs, and starts quorix on the bundled example.
source "$(dirname "$0")/scripts/setup.sh"
qx_install_missing
qx_build_programs
cd "$QX_ROOT/examples"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec "$QX_RUN_BUILD/bin/quorix" example.cmd
fi
# No display: replay the example without windows and show its Detail report.
echo "No display found; running the example through quorix-headless instead."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
{ cat example.cmd; printf 'print details %s/example.rep\n' "$out"; } | "$QX_RUN_BUILD/bin/quorix-headless"
[ -f "$out/example.rep" ] && tr -d '\r\f' < "$out/example.rep"
