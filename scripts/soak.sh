#!/usr/bin/env bash
# Builds the soak driver (tests/soak) under ThreadSanitizer and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs each for the given number of minutes with one seed, which the
# driver prints so that a failure can be replayed. Exits non-zero when a run failed one of its checks
# or a sanitizer reported anything; each run's output stays in build-<tsan|asan>/soak.log.
#
#   bash scripts/soak.sh [minutes (default 10)] [seed (default: from the clock)]
#
# TESSIVO_JOBS sets the number of build jobs (default: one per core).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage() { echo "usage: $0 [minutes] [seed]" >&2; exit 2; }

minutes=${1:-10}
seed=${2:-$(($(date +%s) % 1000000000))}
[[ $minutes =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[[ $seed =~ ^-?[0-9]+$ ]] || usage

if [ -n "${TESSIVO_JOBS:-}" ]; then
    jobs() { echo "$TESSIVO_JOBS"; }
fi

# What the sanitizers print when they find something; a report fails the run even when the driver's
# own checks passed.
SANITIZER_REPORT='WARNING: ThreadSanitizer|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:'

# The watchdog in the driver ends a hung run after 10 s; this limit only catches a hang of the driver itself.
time_limit=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 + 600 }')

install_packages

results=()
failed=0

# soak_under <short name> <TESSIVO_SANITIZE value> <sanitizer options...>
soak_under() {
    local name=$1 sanitizer=$2; shift 2
    # The test script's sanitizer build folders: the plug-in library built for its tests serves here too.
    local dir="$PROJECT_DIR/build-$name"
    local log="$dir/soak.log"

    echo "== $name: building the soak driver"
    local started=$SECONDS
    configure_and_build "$dir" tessivo_soak -- -DTESSIVO_SANITIZE="$sanitizer" -DTESSIVO_BUILD_SOAK=ON \
        -DTESSIVO_BUILD_BENCH=OFF -DTESSIVO_BUILD_TOOLS=OFF
    echo "== $name: build took $((SECONDS - started)) s"

    echo "== $name: soaking for $minutes min with seed $seed"
    set +e
    as_target_user env "$@" timeout "$time_limit" "$dir/tests/soak/tessivo_soak" --minutes "$minutes" --seed "$seed" 2>&1 | tee "$log"
    local status=${PIPESTATUS[0]}
    set -e

    local reports
    reports=$(grep -cE "$SANITIZER_REPORT" "$log" || true)
    if [ "$status" -eq 0 ] && [ "$reports" -eq 0 ]; then
        results+=("$name: passed")
    else
        failed=1
        results+=("$name: FAILED (exit status $status, $reports sanitizer reports; see $log)")
        while IFS= read -r line; do results+=("    $line"); done < <(grep -E '^SUMMARY: |^FAILED' "$log" | sort | uniq -c)
    fi
}

soak_under tsan thread TSAN_OPTIONS="halt_on_error=0 second_deadlock_stack=1 history_size=4"
soak_under asan address ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"

echo "== soak results (seed $seed, $minutes min each)"
printf '%s\n' "${results[@]}"
exit "$failed"
