#!/usr/bin/env bash
# Renders the demo phrase through every factory preset and checks the bank's loudness: each preset
# within 1.5 LU of the bank's median, every true peak at or below -1 dBTP, and each figure within
# 0.5 LU (0.5 dB) of the kept table, so that a change of sound shows up here.
#
#   bank-loudness.sh RENDER-TOOL LIBRARY TABLE            check
#   bank-loudness.sh RENDER-TOOL LIBRARY TABLE --write    measure and write the table anew
set -euo pipefail
render=$1 library=$2 table=$3 mode=${4:-check}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

measured="$out/measured.tsv"
printf 'name\tcategory\tLUFS\tdBTP\n' > "$measured"
while IFS=$'\t' read -r origin category name; do
    [[ "$origin" == factory ]] || continue
    figures=$("$render" -l "$library" --preset "$name" --loudness -o "$out/preset.wav" | sed -n 's/^loudness: \(.*\) LUFS, true peak \(.*\) dBTP$/\1\t\2/p')
    [[ -n "$figures" ]] || { echo "no loudness for $name"; exit 1; }
    printf '%s\t%s\t%s\n' "$name" "$category" "$figures" >> "$measured"
done < <("$render" --list-presets)

if [[ "$mode" == --write ]]; then
    cp "$measured" "$table"
    column -t -s $'\t' "$table"
    exit 0
fi

column -t -s $'\t' "$measured"
median=$(tail -n +2 "$measured" | cut -f3 | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
awk -F'\t' -v table="$table" -v median="$median" '
    BEGIN { while ((getline line < table) > 0) { split(line, f, "\t"); if (f[1] != "name") { keptLufs[f[1]] = f[3]; keptPeak[f[1]] = f[4] } } }
    NR > 1 { name[NR] = $1; lufs[NR] = $3; peak[NR] = $4; n++ }
    END {
        printf "median %.2f LUFS over %d presets\n", median, n
        bad = 0
        for (i in name) {
            if (lufs[i] - median > 1.5 || median - lufs[i] > 1.5) { printf "%s: %.2f LUFS is more than 1.5 LU from the median\n", name[i], lufs[i]; bad = 1 }
            if (peak[i] > -1.0) { printf "%s: true peak %.2f dBTP is above -1 dBTP\n", name[i], peak[i]; bad = 1 }
            if (!(name[i] in keptLufs)) { printf "%s: not in the kept table\n", name[i]; bad = 1; continue }
            if (lufs[i] - keptLufs[name[i]] > 0.5 || keptLufs[name[i]] - lufs[i] > 0.5 || peak[i] - keptPeak[name[i]] > 0.5 || keptPeak[name[i]] - peak[i] > 0.5) {
                printf "%s: %.2f LUFS / %.2f dBTP, the kept table says %.2f / %.2f\n", name[i], lufs[i], peak[i], keptLufs[name[i]], keptPeak[name[i]]; bad = 1 }
        }
        for (kept in keptLufs) { found = 0; for (i in name) if (name[i] == kept) found = 1; if (!found) { printf "%s: in the kept table but not in the bank\n", kept; bad = 1 } }
        exit bad
    }' "$measured"
