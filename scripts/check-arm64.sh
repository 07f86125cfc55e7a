#!/usr/bin/env bash
# Cross-builds the engine and effects tests for 64-bit ARM (aarch64) with Debian's cross toolchain and
# runs them under qemu-user emulation; installs what it needs (the cross compiler, qemu and the arm64
# -dev packages, after enabling the arm64 architecture in dpkg). Takes long, so it is not part of
# scripts/test.sh. Builds in build-arm64; exits non-zero when a build or a test fails.
#
#   bash scripts/check-arm64.sh            # the engine and effects tests
#   bash scripts/check-arm64.sh --plugin   # and links the VST3, LV2 and standalone for aarch64 too
#
# TESSIVO_JOBS sets the number of build jobs (default: one per core).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

with_plugin=0
case "${1:-}" in
    "") ;;
    --plugin) with_plugin=1 ;;
    *) echo "usage: $0 [--plugin]" >&2; exit 2 ;;
esac

if [ -n "${TESSIVO_JOBS:-}" ]; then
    jobs() { echo "$TESSIVO_JOBS"; }
fi

started=$SECONDS
BUILD="$PROJECT_DIR/build-arm64"

# What the engine and effects code links, for arm64: the framework's audio, graphics and codec
# libraries, and GoogleTest.
ARM64_DEV_PACKAGES=(libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
                    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev libjack-jackd2-dev
                    libgtest-dev libgmock-dev)
PACKAGES+=(crossbuild-essential-arm64 qemu-user)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "== enabling the arm64 architecture in dpkg"
    as_root dpkg --add-architecture arm64
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi
for p in "${ARM64_DEV_PACKAGES[@]}"; do PACKAGES+=("$p:arm64"); done
install_packages

echo "== cross-building for aarch64 in $BUILD"
configure_and_build "$BUILD" tessivo_engine_tests tessivo_effects_tests -- -DCMAKE_TOOLCHAIN_FILE="$PROJECT_DIR/cmake/aarch64-linux-gnu.cmake" \
    -DTESSIVO_BUILD_TESTS=ON -DTESSIVO_BUILD_BENCH=OFF -DTESSIVO_BUILD_TOOLS=OFF -DTESSIVO_SANITIZE=
echo "== build took $((SECONDS - started)) s"

failed=0
for program in tessivo_engine_tests tessivo_effects_tests; do
    binary="$BUILD/tests/$program"
    file "$binary" | grep -q 'ARM aarch64' || { echo "$binary is not an aarch64 program" >&2; exit 1; }
    echo "== $program under qemu-aarch64"
    # The loader and C library of the arm64 packages (see the toolchain file).
    as_target_user qemu-aarch64 -L / "$binary" --gtest_brief=1 || failed=1
done

if [ "$with_plugin" -eq 1 ]; then
    echo "== linking the plug-in for aarch64"
    for target in TessivoDorvex_VST3 TessivoDorvex_LV2 TessivoDorvex_Standalone; do
        as_target_user cmake --build "$BUILD" -j"$(jobs)" --target "$target" || failed=1
    done
    artefacts="$BUILD/TessivoDorvex_artefacts/Release"
    for binary in "$artefacts/VST3/Tessivo Dorvex.vst3/Contents/aarch64-linux/Tessivo Dorvex.so" \
                  "$artefacts/LV2/Tessivo Dorvex.lv2/libTessivo Dorvex.so" "$artefacts/Standalone/Tessivo Dorvex"; do
        file "$binary" | grep -q 'ARM aarch64' && echo "linked for aarch64: $binary" || { echo "missing: $binary" >&2; failed=1; }
    done
    # The LV2 manifest comes from the framework's helper, which loads the built plug-in (under qemu here).
    grep -q "tessivo.invalid/plugins/dorvex" "$artefacts/LV2/Tessivo Dorvex.lv2/manifest.ttl" \
        && echo "LV2 manifest written" || { echo "no LV2 manifest" >&2; failed=1; }
fi

echo "== aarch64 check $([ "$failed" -eq 0 ] && echo passed || echo FAILED) in $((SECONDS - started)) s"
exit "$failed"
