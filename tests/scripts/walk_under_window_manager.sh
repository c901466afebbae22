#!/usr/bin/env bash
# The walk (tests/walk) on a virtual X screen under a real window manager (openbox), where every
# window gets a real frame: the walk then checks each window's frame, title bar included, as the
# window manager placed it. Skipped (77) where Xvfb or openbox is missing.
#
# usage: walk_under_window_manager.sh WIDTHxHEIGHT TEST_WALK_PROGRAM
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib.sh"
size=$1 walk=$2
with_window_manager "$size" "$walk" --gtest_filter='Walk.*'
