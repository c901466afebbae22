#!/usr/bin/env bash
# Fails when the logic library needs anything from Qt Widgets. Qt PrintSupport makes every target
# that links it see the Widgets headers, so a QMessageBox in a logic file compiles; this check
# looks at what the library's object files actually need: every undefined symbol of
# liblumarin_logic.a is looked up among the symbols that libQt6Widgets exports.
#
# usage: check_logic_no_widgets.sh LOGIC_LIBRARY WIDGETS_LIBRARY
set -euo pipefail
export LC_ALL=C
logic=$1
widgets=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Exported symbols of Qt Widgets, without their version suffix (QWidget::show()@@Qt_6).
nm -D --defined-only "$widgets" | awk 'NF >= 3 { sub(/@.*/, "", $3); print $3 }' | sort -u \
  >"$work/widgets"
if [ ! -s "$work/widgets" ]; then
  echo "no symbols read from $widgets" >&2
  exit 2
fi

# "archive:object.o: U symbol" -> "symbol object.o"
nm -A --undefined-only "$logic" | awk '$(NF-1) == "U" { n = split($1, p, ":"); print $NF, p[n-1] }' \
  | sort -k1,1 >"$work/needed"
if [ ! -s "$work/needed" ]; then
  echo "no undefined symbols read from $logic" >&2
  exit 2
fi

join "$work/needed" "$work/widgets" >"$work/found" || true
if [ -s "$work/found" ]; then
  echo "The logic library uses Qt Widgets; move this code into a window file (frm*, dlg*, Frm*, Dlg*, App*, Widget*):"
  while read -r symbol object; do
    printf '  %s: %s\n' "$object" "$(printf '%s' "$symbol" | c++filt)"
  done <"$work/found" | sort -u
  exit 1
fi
echo "liblumarin_logic uses nothing of Qt Widgets ($(wc -l <"$work/needed") undefined symbols checked)"
