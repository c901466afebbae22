#!/usr/bin/env bash
# A test program on a virtual X screen of its own (Xvfb), Qt drawing there (xcb). Skipped (77)
# where Xvfb is missing.
#
# usage: on_x_screen.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
QT_QPA_PLATFORM=xcb with_x_screen 1280x1024 "$@"
