# Shared by the set-up scripts: packages, privilege handling and the build.
set -euo pipefail

PROJECT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PACKAGES=(juce-modules-source juce-tools cmake g++ clang pkg-config ccache libgtest-dev libgmock-dev
          libbenchmark-dev lv2-dev lilv-utils sordi xvfb xauth x11-utils libcli11-dev libaubio-dev libxsimd-dev
          libjack-jackd2-dev libfreetype-dev dpkg-dev libebur128-dev)

# Root runs privileged steps directly; a normal user goes through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The user the plug-ins are installed for: the one who called sudo, or whoever runs the script.
target_user() { echo "${SUDO_USER:-$(id -un)}"; }
target_home() { getent passwd "$(target_user)" | cut -d: -f6; }

# Build and user-level steps run as the target user, so the checkout and ~/.vst3 stay theirs.
as_target_user() {
    if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
        runuser -u "$SUDO_USER" -- env HOME="$(target_home)" "$@"
    else
        "$@"
    fi
}

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "== installing ${missing[*]}"
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
    fi
}

jobs() { nproc 2>/dev/null || echo 2; }

# Paths below the project are hashed relative to it, so every clone shares the compiler cache.
export CCACHE_BASEDIR="$PROJECT_DIR"

# configure_and_build <build-dir> <targets...> [-- <cmake options>]
configure_and_build() {
    local dir=$1; shift
    local targets=() options=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
    [ $# -gt 0 ] && shift && options=("$@")
    as_target_user cmake -S "$PROJECT_DIR" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${options[@]}" > /dev/null
    for t in "${targets[@]}"; do
        as_target_user cmake --build "$dir" -j"$(jobs)" --target "$t"
    done
}

# build_package <build-dir>: builds what the Debian package holds and the package itself (CPack's DEB
# generator), copies it to out/ and prints its path.
build_package() {
    local dir=$1
    configure_and_build "$dir" TessivoDorvex_VST3 TessivoDorvex_LV2 TessivoDorvex_Standalone tessivo-render tessivo-library \
        tessivo-make-library tessivo-make-artwork tessivo_package_files -- -DTESSIVO_BUILD_TOOLS=ON -DTESSIVO_SANITIZE= >&2
    as_target_user rm -rf "$dir/deb"
    (cd "$dir" && as_target_user cpack -G DEB --config CPackConfig.cmake > "$dir/cpack.log") || { cat "$dir/cpack.log" >&2; return 1; }
    local built
    built=$(ls "$dir"/deb/tessivo-dorvex_*.deb)
    as_target_user mkdir -p "$PROJECT_DIR/out"
    as_target_user cp "$built" "$PROJECT_DIR/out/"
    echo "$PROJECT_DIR/out/$(basename "$built")"
}
