#!/usr/bin/env bash
# Installs what is missing, builds, and starts quorix on the bundled example.
source "$(dirname "$0")/scripts/setup.sh"
qx_install_missing
qx_build
cd "$QX_ROOT/examples"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec "$QX_BUILD/bin/quorix" example.cmd
fi
# No display: show what the example computes without windows.
echo "No display found; running the example through quorix-headless instead."
exec "$QX_BUILD/bin/quorix-headless" example.cmd
