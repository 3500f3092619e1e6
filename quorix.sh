#!/usr/bin/env bash
# Installs what is missing, builds, and starts quorix on the bundled example.
source "$(dirname "$0")/scripts/setup.sh"
qx_install_missing
qx_build
cd "$QX_ROOT/examples"
if [ -x "$QX_BUILD/bin/quorix" ]; then
  exec "$QX_BUILD/bin/quorix" example.cmd
else
  exec "$QX_BUILD/bin/quorix-headless" example.cmd
fi
