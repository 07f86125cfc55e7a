#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the release build
# (which also loads the built VST3 and LV2 binaries), then the suite under AddressSanitizer with
# UndefinedBehaviorSanitizer, then under ThreadSanitizer (which matters for the threading tests).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_packages

run_tests() {
    local dir=$1; shift
    as_target_user ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(jobs)" "$@"
}

echo "== release build and tests"
configure_and_build "$PROJECT_DIR/build" all -- -DTESSIVO_BUILD_TESTS=ON -DTESSIVO_BUILD_BENCH=ON -DTESSIVO_BUILD_TOOLS=ON -DTESSIVO_SANITIZE=
run_tests "$PROJECT_DIR/build"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure_and_build "$PROJECT_DIR/build-asan" tessivo_core_tests tessivo_engine_tests tessivo_effects_tests tessivo_gui_tests \
    -- -DTESSIVO_SANITIZE=address -DTESSIVO_BUILD_BENCH=OFF -DTESSIVO_BUILD_TOOLS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests "$PROJECT_DIR/build-asan"

echo "== ThreadSanitizer"
configure_and_build "$PROJECT_DIR/build-tsan" tessivo_core_tests tessivo_engine_tests tessivo_effects_tests tessivo_gui_tests \
    -- -DTESSIVO_SANITIZE=thread -DTESSIVO_BUILD_BENCH=OFF -DTESSIVO_BUILD_TOOLS=OFF
TSAN_OPTIONS="halt_on_error=1" run_tests "$PROJECT_DIR/build-tsan"
echo "== all tests passed"
