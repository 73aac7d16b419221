#!/bin/sh
# Redraws the tools palette's icons into resources/ (see make-tool-icons.cpp for what each looks like).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O1 -o "$work/make-tool-icons" "$root/scripts/make-tool-icons.cpp" $(pkg-config --cflags --libs cairo)
"$work/make-tool-icons" "$root/resources"
ls "$root/resources" | grep -c '^tools\?_' | xargs printf 'tool icons in resources/: %s\n'
