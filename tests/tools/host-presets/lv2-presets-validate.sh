#!/usr/bin/env bash
# lv2-presets-validate.sh <plug-in bundle> <preset bundle>: validates the preset bundle against the LV2
# schemas (lv2-dev's) with sord_validate, beside the plug-in's own bundle so that lv2:appliesTo finds
# the plug-in. The plug-in's bundle is the framework's and has findings of its own: the preset bundle
# must add none to them.
set -euo pipefail
plugin=$1
presets=$2

[ -f "$presets/manifest.ttl" ] || { echo "no manifest.ttl in $presets"; exit 1; }
mapfile -t schemas < <(dpkg -L lv2-dev | grep '\.ttl$' | while IFS= read -r f; do [ -f "$f" ] && echo "$f"; done)
[ "${#schemas[@]}" -gt 0 ] || { echo "lv2-dev's schemas are not installed"; exit 1; }

# One line per finding (blank node labels vary from run to run and are left out). sord_validate fails
# when it finds anything, which the plug-in's bundle alone makes it do.
findings() {
    { sord_validate "${schemas[@]}" "$@" 2>&1 || true; } |
        awk '/^error:|^warning:/ { if (f) print f; f = $0; next } /^ +[^ ]/ { sub(/^ +/, ""); f = f " | " $0 } END { if (f) print f }' |
        sed -E 's/(^| )b[0-9]+( |$)/\1_\2/g' | sort -u
}

alone=$(findings "$plugin"/*.ttl)
together=$(findings "$plugin"/*.ttl "$presets"/*.ttl)
added=$(comm -13 <(echo "$alone") <(echo "$together"))
echo "$(ls "$presets"/*.ttl | wc -l) files of $presets validated with ${#schemas[@]} schema files"
if [ -n "$added" ]; then
    echo "the preset bundle adds these findings:"
    echo "$added"
    exit 1
fi
echo "the preset bundle adds no finding"
