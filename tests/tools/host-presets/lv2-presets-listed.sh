#!/usr/bin/env bash
# lv2-presets-listed.sh <tessivo-make-host-presets> <plug-in bundle> <preset bundle> [preset.xml ...]:
# lilv (lv2info) lists, under the plug-in, exactly the presets the tool writes from the factory bank (or
# from the files given), by name.
set -euo pipefail
tool=$1
plugin=$2
presets=$3
shift 3
uri="https://tessivo.invalid/plugins/dorvex"

expected=$("$tool" --names "$@" | sort)
[ -n "$expected" ] || { echo "the tool names no preset"; exit 1; }
# lv2info prints "Presets:" and then one label a line, indented, until the next heading. The plug-in's
# own program has an empty label.
info=$(LV2_PATH="$(realpath "$(dirname "$plugin")"):$(realpath "$(dirname "$presets")")" lv2info "$uri")
listed=$(awk '/^\tPresets:/ { on = 1; next } on && /^\t         / { sub(/^\t +/, ""); if ($0 != "") print; next } on { exit }' <<< "$info" | sort)

if [ "$listed" != "$expected" ]; then
    echo "lv2info lists:"; echo "$listed"
    echo "expected:"; echo "$expected"
    exit 1
fi
echo "lv2info lists the $(wc -l <<< "$expected") presets: $(tr '\n' ';' <<< "$expected")"
