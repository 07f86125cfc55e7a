#!/usr/bin/env bash
# Builds the release configuration with Debian's clang and runs its whole test suite, then builds
# the effects tests with -march=native (the SIMD kernels on the widest instruction set of this
# machine) and runs them. Fails on a failed test or on any compiler warning in the project's own code
# (src/, tests/, tools/, bench/, fuzz/); the framework's own warnings are not ours to fix. Builds in
# build-clang and build-clang-native; not part of scripts/test.sh.
#
# TESSIVO_JOBS sets the number of build jobs (default: one per core).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ -n "${TESSIVO_JOBS:-}" ]; then
    jobs() { echo "$TESSIVO_JOBS"; }
fi

install_packages
started=$SECONDS
CLANG=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
OUR_WARNING='(^|/)(src|tests|tools|bench|fuzz)/[^ :]+:[0-9]+(:[0-9]+)?: warning:'
warnings=0

# build_from_clean <build-dir> <log> <targets...> -- <cmake options>: a clean build, so every file is
# compiled and its warnings reported (ccache replays them for files it has seen).
build_from_clean() {
    local dir=$1 log=$2; shift 2
    as_target_user mkdir -p "$dir"
    if [ -f "$dir/Makefile" ]; then as_target_user cmake --build "$dir" --target clean > /dev/null; fi
    configure_and_build "$dir" "$@" 2>&1 | tee "$log"
    local found
    found=$(grep -E "$OUR_WARNING" "$log" | grep -v '^/usr/' | sort -u || true)
    if [ -n "$found" ]; then
        warnings=1
        echo "== warnings in our code:"
        echo "$found"
    fi
}

echo "== clang: release build and tests"
build_from_clean "$PROJECT_DIR/build-clang" "$PROJECT_DIR/build-clang/build.log" all -- "${CLANG[@]}" \
    -DTESSIVO_BUILD_TESTS=ON -DTESSIVO_BUILD_BENCH=ON -DTESSIVO_BUILD_TOOLS=ON -DTESSIVO_SANITIZE=
as_target_user ctest --test-dir "$PROJECT_DIR/build-clang" --output-on-failure --no-tests=error -j"$(jobs)"

echo "== clang -march=native: effects tests"
build_from_clean "$PROJECT_DIR/build-clang-native" "$PROJECT_DIR/build-clang-native/build.log" tessivo_effects_tests -- "${CLANG[@]}" \
    -DCMAKE_CXX_FLAGS=-march=native -DTESSIVO_BUILD_TESTS=ON -DTESSIVO_BUILD_BENCH=OFF -DTESSIVO_BUILD_TOOLS=OFF -DTESSIVO_SANITIZE=
as_target_user "$PROJECT_DIR/build-clang-native/tests/tessivo_effects_tests" --gtest_brief=1

if [ "$warnings" -ne 0 ]; then
    echo "== clang check FAILED: compiler warnings in our code (see above)"
    exit 1
fi
echo "== clang check passed in $((SECONDS - started)) s"
