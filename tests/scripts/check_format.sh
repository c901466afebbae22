#!/usr/bin/env bash
# The code is written in one style, .clang-format's: every C++ file of src/, tests/, bench/ and
# tools/ as clang-format writes it. Names the files that differ and how to mend them.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (scripts/test installs it)" >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
# --dry-run names every line it would change as "file:line:col: warning: ..."; its own failure
# (an unreadable style file) ends the check too.
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format --style=file --dry-run 2>&1) || {
  printf '%s\n' "$report" >&2
  exit 1
}
differ=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ -n "$differ" ]; then
  printf '%s\n' "$differ" >&2
  echo "$(printf '%s\n' "$differ" | wc -l) of ${#files[@]} files differ from .clang-format:" \
    "format them with clang-format -i FILE, or what you changed with git clang-format." >&2
  exit 1
fi
echo "${#files[@]} files as .clang-format writes them"
