#!/usr/bin/env bash
# A test program on a virtual X screen of its own (Xvfb) under a real window manager (openbox), Qt
# drawing there (xcb). Skipped (77) where Xvfb or openbox is missing.
#
# usage: under_window_manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
with_window_manager 1280x1024 "$@"
