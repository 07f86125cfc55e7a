#!/usr/bin/env bash
# The binary must run on any x86-64 processor: only the kernels' AVX2 + FMA variants, which run after
# a check of the processor, may hold VEX-encoded (AVX) instructions. Lists every function holding one
# and fails if any is not such a variant.
set -euo pipefail
binary=$1
functions=$(objdump -d --no-show-raw-insn "$binary" |
    awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 } /\tv[a-z0-9]+ / && fn != last { print fn; last = fn }' | c++filt | sort -u)
variants=$(grep -c 'Avx2(' <<< "$functions" || true)
strays=$(grep -v 'Avx2(' <<< "$functions" || true)
echo "functions with AVX instructions: $variants variants"
if [[ -n "$strays" ]]; then
    echo "AVX instructions outside the variants:"
    echo "$strays"
    exit 1
fi
if [[ "$variants" -eq 0 ]]; then
    echo "no AVX2 + FMA variant found: the build lost them"
    exit 1
fi
