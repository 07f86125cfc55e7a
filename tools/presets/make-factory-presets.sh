#!/usr/bin/env bash
# Writes the factory bank (resources/presets/*.xml) from tools/presets/factory-presets.tsv with the
# render tool, on the demo library: each preset is the instrument and the settings of its line, plus
# "Init" (every setting at its default). The trim is a broadband low shelf at 20 kHz on the post EQ's
# band 3, which brings the bank to one loudness (tests/presets/bank-loudness.sh checks it).
#
#   tools/presets/make-factory-presets.sh RENDER-TOOL DEMO-LIBRARY
set -euo pipefail
render=$1 library=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out="$here/../../resources/presets"
rm -f "$out"/*.xml
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$render" -l "$library" --save-preset "$out/Init.xml" --preset-category Init \
    --preset-note "Every setting at its default, on the plainest instrument." -o "$scratch/render.wav" > /dev/null

grep -v '^#' "$here/factory-presets.tsv" | tail -n +2 | while IFS=$'\t' read -r name category instrument trim note settings; do
    args=(-l "$library" --instrument "$instrument" --save-preset "$out/$name.xml" --preset-category "$category" --preset-note "$note")
    IFS=';' read -ra pairs <<< "$settings"
    for pair in "${pairs[@]}"; do args+=(--set "$pair"); done
    if [[ "$trim" != 0 ]]; then
        args+=(--set "Band 3 Mode2=5" --set "Band 3 Freq2=20000" --set "Band 3 Q2=0.7" --set "Band 3 Gain2=$trim")
    fi
    "$render" "${args[@]}" -o "$scratch/render.wav" > /dev/null
done
# The author of every factory preset.
sed -i 's/ author="[^"]*"/ author="Tessivo"/' "$out"/*.xml
ls "$out" | wc -l
