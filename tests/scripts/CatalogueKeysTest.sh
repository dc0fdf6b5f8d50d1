#!/usr/bin/env bash
# The catalogue check fails on a key defined twice in one language, whether in two files or in one, names the
# key and the files, and passes catalogues whose keys are all different (other languages may share keys).
#   CatalogueKeysTest.sh <cmake> <CatalogueKeys.cmake>
set -euo pipefail
cmake="$1"
script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# catalogue <file> <key>...: a catalogue file defining each key once.
catalogue() {
  local file="$1"
  shift
  {
    printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en_US">\n<context>\n'
    printf '    <name></name>\n'
    for key in "$@"; do
      printf '    <message id="%s">\n        <source>%s</source>\n        <translation>%s</translation>\n    </message>\n' \
        "$key" "$key" "$key"
    done
    printf '</context>\n</TS>\n'
  } >"$file"
}

check() {
  "$cmake" -DFOLDER="$1" -DLANGUAGE=en -P "$script" >"$work/out" 2>&1
}

mkdir "$work/distinct"
catalogue "$work/distinct/reader_en.ts" reader.title reader.close
catalogue "$work/distinct/menu_en.ts" menu.title
catalogue "$work/distinct/menu_id.ts" menu.title reader.title
check "$work/distinct" || fail "distinct keys were refused: $(cat "$work/out")"

mkdir "$work/twoFiles"
catalogue "$work/twoFiles/reader_en.ts" reader.title focus.menu
catalogue "$work/twoFiles/window_en.ts" focus.menu window.title
if check "$work/twoFiles"; then fail "a key in two files passed"; fi
grep -q '"focus.menu" in reader_en.ts and window_en.ts' "$work/out" || fail "unclear message: $(cat "$work/out")"

mkdir "$work/oneFile"
catalogue "$work/oneFile/menu_en.ts" aa.fontSize.increase menu.title aa.fontSize.increase
if check "$work/oneFile"; then fail "a key twice in one file passed"; fi
grep -q '"aa.fontSize.increase" in menu_en.ts and menu_en.ts' "$work/out" || fail "unclear message: $(cat "$work/out")"
grep -q 'menu.title' "$work/out" && fail "a key defined once was reported: $(cat "$work/out")"
echo "catalogue keys: a key defined twice is refused"
