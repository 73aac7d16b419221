#!/usr/bin/env bash
# Draws the pictures of docs/ with the headless renderer: builds the picture program and wsctl with the
# developer preset, runs every scene (each checks what it shows before it draws) and replaces
# docs/pictures/ only when all of them succeeded.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target doc-pictures wsctl minimal custom-panel
out=docs/pictures
rm -rf "$out.new"
build/dev/examples/doc-pictures/doc-pictures "$out.new"
# The example hosts as they draw themselves with --render, on the headless platform.
build/dev/examples/minimal/minimal --render "$out.new/minimal.png" --workspace "$out.new/minimal-workspace.xml"
rm "$out.new/minimal-workspace.xml"
build/dev/examples/custom-panel/custom-panel --render "$out.new/custom-panel.png"
# The saved document restored by wsctl, whose placeholders show each panel's type.
build/dev/apps/wsctl/wsctl render "$out.new/saved-workspace.xml" "$out.new/restored.png" --size 760x460
build/dev/apps/wsctl/wsctl tree "$out.new/saved-workspace.xml" >"$out.new/saved-workspace.tree.txt"
rm -rf "$out"
mv "$out.new" "$out"
echo "pictures in $out"
